#pragma once

#include "shared/myexception.h"

#include <algorithm>
#include <vector>

namespace shared
{

// An array over an arbitrary integer index range that grows in fixed steps in either direction.
// Reading an index widens the used range [low, high] to include it; elements that come into the
// range take the fill value when one was given.
template <typename T> class TGrowableArray
{
public:
    // Base is the index of the first allocated element; GrowthStep 0 doubles the capacity.
    TGrowableArray(int Base, int Capacity, int GrowthStep, bool UseFillValue = false,
                   const T& FillValue = T())
        : m_Low(Base), m_High(Base - 1), m_Base(Base), m_GrowthStep(GrowthStep), m_UseFillValue(UseFillValue),
          m_FillValue(FillValue)
    {
        checkCapacity(Capacity, 0, 196);
        m_Elements.resize(static_cast<size_t>(Capacity), FillValue);
    }

    T& at(int Index)
    {
        if (Index >= m_Low && Index <= m_High)
        {
            return m_Elements[static_cast<size_t>(Index - m_Base)];
        }
        while (Index < m_Base)
        {
            growDownwards();
        }
        while (Index >= m_Base + capacity())
        {
            growUpwards();
        }
        if (Index < m_Low || Index > m_High)
        {
            if (m_UseFillValue)
            {
                fillRange(Index < m_Low ? Index : m_High + 1, Index < m_Low ? m_Low - 1 : Index);
            }
            m_Low = std::min(m_Low, Index);
            m_High = std::max(m_High, Index);
        }
        return m_Elements[static_cast<size_t>(Index - m_Base)];
    }

    int low() const { return m_Low; }
    int high() const { return m_High; }
    int base() const { return m_Base; }
    int capacity() const { return static_cast<int>(m_Elements.size()); }

private:
    static void checkCapacity(long long Capacity, long long Step, int Line)
    {
        if (Capacity + Step < 0)
        {
            throw TMyException(QStringLiteral("Container"), Line, QStringLiteral("assertion failed"),
                               QStringLiteral("space"), Capacity, QStringLiteral("extend"), Step,
                               QStringLiteral("space+extend>=0"));
        }
    }

    int stepSize() const { return m_GrowthStep > 0 ? m_GrowthStep : std::max(1, capacity()); }

    void growUpwards()
    {
        checkCapacity(capacity(), stepSize(), 210);
        m_Elements.resize(m_Elements.size() + static_cast<size_t>(stepSize()), m_FillValue);
    }

    void growDownwards()
    {
        const int Step = stepSize();
        checkCapacity(capacity(), Step, 210);
        m_Elements.insert(m_Elements.begin(), static_cast<size_t>(Step), m_FillValue);
        m_Base -= Step;
    }

    void fillRange(int First, int Last)
    {
        for (int Index = First; Index <= Last; ++Index)
        {
            m_Elements[static_cast<size_t>(Index - m_Base)] = m_FillValue;
        }
    }

    int m_Low;
    int m_High;
    int m_Base;
    int m_GrowthStep;
    bool m_UseFillValue;
    T m_FillValue;
    std::vector<T> m_Elements;
};

} // namespace shared
