/*
 * Builds appearance types by hand, each marked with the map flags a test needs, plus helpers that
 * make object and hangable instances of them. Every type receives a one-sprite initial frame
 * group, so none depend on loaded appearance data. The instances point at the types held here, so
 * a TMapTypes must outlive every instance made from it.
 */
#pragma once

#include "appearances/appearancetype.h"
#include "appearances/hangableobjectappearanceinstance.h"
#include "appearances/objectappearanceinstance.h"

#include <memory>

namespace quelm::test
{

// Appearance types with the flags the map reads, made by hand, and instances of them.
struct TMapTypes
{
    // Most types set a single flag. The wall, ground and pool combine several. m_Item sets none
    // and stands for a plain object.
    TMapTypes()
    {
        m_Ground.m_Bank = true;
        m_Ground.m_Waypoints = 150;
        m_Ground.m_AutomapColor = QColor(10, 20, 30);
        m_Border.m_Clip = true;
        m_Bottom.m_Bottom = true;
        m_Top.m_Top = true;
        m_Wall.m_Bottom = true;
        m_Wall.m_Unpass = true;
        m_Wall.m_HookDirection = 2;
        m_Wall.m_AutomapColor = QColor(200, 0, 0);
        m_Hangable.m_Hang = true;
        m_Liquid.m_Liquidpool = true;
        // Water lying on the ground: drawn with the ground, and nobody walks into it.
        m_Pool.m_Bottom = true;
        m_Pool.m_Liquidpool = true;
        m_Pool.m_Unpass = true;
        m_Lever.m_Forceuse = true;
        m_Heavy.m_Unmove = true;
        m_Invisible.m_IgnoreLook = true;
        m_Raised.m_Elevation = 8;
        m_Field.m_Avoid = true;
        m_Blocking.m_Unpass = true;
        m_Window.m_Translucent = true;
        // A 1 x 1 x 1 x 1 pattern gives each type exactly one sprite in its initial object frame
        // group.
        appearances::TAppearanceTypeSpritesInfo OneSprite;
        OneSprite.setPattern(1, 1, 1, 1);
        for (appearances::TAppearanceType* pType :
             {&m_Ground, &m_Border, &m_Bottom, &m_Top, &m_Item, &m_Wall, &m_Hangable, &m_Liquid, &m_Pool,
              &m_Lever, &m_Heavy, &m_Invisible, &m_Raised, &m_Field, &m_Blocking, &m_Window})
        {
            pType->setFrameGroup(appearances::TAppearanceType::FrameGroupObjectInitial, OneSprite);
        }
    }

    static std::shared_ptr<appearances::TObjectAppearanceInstance>
    make(const appearances::TAppearanceType& Type)
    {
        // The instance keeps the address of Type, so Type must outlive it.
        return std::make_shared<appearances::TObjectAppearanceInstance>(&Type, 0, 0);
    }
    std::shared_ptr<appearances::THangableObjectAppearanceInstance> makeHangable() const
    {
        // Uses this object's m_Hangable, so the instance is valid only while this TMapTypes lives.
        return std::make_shared<appearances::THangableObjectAppearanceInstance>(&m_Hangable, 0, 0);
    }

    appearances::TAppearanceType m_Ground;
    appearances::TAppearanceType m_Border;
    appearances::TAppearanceType m_Bottom;
    appearances::TAppearanceType m_Top;
    appearances::TAppearanceType m_Item;
    appearances::TAppearanceType m_Wall;
    appearances::TAppearanceType m_Hangable;
    appearances::TAppearanceType m_Liquid;
    appearances::TAppearanceType m_Pool;
    appearances::TAppearanceType m_Lever;
    appearances::TAppearanceType m_Heavy;
    appearances::TAppearanceType m_Invisible;
    appearances::TAppearanceType m_Raised;
    appearances::TAppearanceType m_Field;
    appearances::TAppearanceType m_Blocking;
    appearances::TAppearanceType m_Window;
};

} // namespace quelm::test
