#pragma once

#include <QtGlobal>

#include <tuple>

namespace quelm::container
{

// The kind of an object as the server counts it: its appearance type, and for liquid containers
// the liquid too, so that a vial of water and a vial of oil are different kinds. The equip action
// names the object to equip by the same key.
struct TObjectTypeKey
{
    quint16 m_AppearanceTypeID = 0;
    // 1 when the liquid type belongs to the kind, else 0.
    qint32 m_LiquidFlag = 0;
    quint8 m_LiquidType = 0;
    // Always 0; kept so that the key keeps its four members.
    quint8 m_Reserved = 0;

    TObjectTypeKey() = default;
    TObjectTypeKey(quint16 AppearanceTypeID, qint32 LiquidFlag, quint8 LiquidType, quint8 Reserved = 0)
        : m_AppearanceTypeID(AppearanceTypeID), m_LiquidFlag(LiquidFlag), m_LiquidType(LiquidType),
          m_Reserved(Reserved)
    {
    }

    bool operator==(const TObjectTypeKey& Other) const { return tie() == Other.tie(); }
    bool operator!=(const TObjectTypeKey& Other) const { return !(*this == Other); }
    bool operator<(const TObjectTypeKey& Other) const { return tie() < Other.tie(); }

private:
    std::tuple<quint16, qint32, quint8, quint8> tie() const
    {
        return std::tie(m_AppearanceTypeID, m_LiquidFlag, m_LiquidType, m_Reserved);
    }
};

} // namespace quelm::container
