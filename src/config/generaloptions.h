/*
 * Holds the general options as one plain TValues record and exposes each field as a Qt property
 * for the option page. Every setter goes through setField, and whole-record updates go through
 * setValues. Both write only on a real difference and then emit the single changed signal shared
 * by all properties. The control scheme is stored as an index into a fixed list of translation
 * ids, built in the constructor and translated to EControlScheme in the source file.
 */
#pragma once

#include "config/optionenumerations.h"

#include <QtCore/QObject>
#include <QtCore/QStringList>

#include <tuple>

namespace quelm::config
{

// The general options; the option page binds to the properties.
class TGeneralOptions : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int controlSchemeIndex READ controlSchemeIndex WRITE setControlSchemeIndex NOTIFY changed)
    Q_PROPERTY(QStringList controlSchemeListModel READ controlSchemeListModel CONSTANT)
    Q_PROPERTY(bool useDefaultKeyboardDelay READ useDefaultKeyboardDelay WRITE setUseDefaultKeyboardDelay
                   NOTIFY changed)
    Q_PROPERTY(int keyboardDelayMillis READ keyboardDelayMillis WRITE setKeyboardDelayMillis NOTIFY changed)
    Q_PROPERTY(int defaultKeyboardDelayMillis READ defaultKeyboardDelayMillis CONSTANT)
    Q_PROPERTY(bool rotateWithCtrl READ rotateWithCtrl WRITE setRotateWithCtrl NOTIFY changed)
    Q_PROPERTY(bool rotateWithShift READ rotateWithShift WRITE setRotateWithShift NOTIFY changed)
    Q_PROPERTY(bool rotateWithAlt READ rotateWithAlt WRITE setRotateWithAlt NOTIFY changed)
    Q_PROPERTY(bool dragAndDropDefaultActionIsDragAll READ dragAndDropDefaultActionIsDragAll WRITE
                   setDragAndDropDefaultActionIsDragAll NOTIFY changed)
    Q_PROPERTY(
        bool highlightMouseTarget READ highlightMouseTarget WRITE setHighlightMouseTarget NOTIFY changed)
    Q_PROPERTY(bool animatedMouseCursor READ animatedMouseCursor WRITE setAnimatedMouseCursor NOTIFY changed)
    Q_PROPERTY(bool systemCursor READ systemCursor WRITE setSystemCursor NOTIFY changed)
    Q_PROPERTY(bool autoChase READ autoChase WRITE setAutoChase NOTIFY changed)
    Q_PROPERTY(bool showCooldownBar READ showCooldownBar WRITE setShowCooldownBar NOTIFY changed)
    Q_PROPERTY(bool askBeforeBuyingStoreProducts READ askBeforeBuyingStoreProducts WRITE
                   setAskBeforeBuyingStoreProducts NOTIFY changed)
    Q_PROPERTY(
        bool stayLoggedInByDefault READ stayLoggedInByDefault WRITE setStayLoggedInByDefault NOTIFY changed)
    Q_PROPERTY(bool desiredIsPremiumPanelVisible READ desiredIsPremiumPanelVisible WRITE
                   setDesiredIsPremiumPanelVisible NOTIFY changed)
    Q_PROPERTY(bool allowAllToInspectPlayer READ allowAllToInspectPlayer WRITE setAllowAllToInspectPlayer
                   NOTIFY changed)

public:
    // Starting value of keyboardDelayMillis, also offered read-only to the option page.
    static constexpr int DefaultKeyboardDelayMillis = 250;

    // Every stored field in one copyable value, so groups can be compared, assigned and set in one
    // step.
    struct TValues
    {
        // Index into the control scheme list model; 2 is LeftSmartClick by the constructor's list
        // order.
        int controlSchemeIndex = 2;
        bool useDefaultKeyboardDelay = true;
        int keyboardDelayMillis = DefaultKeyboardDelayMillis;
        bool rotateWithCtrl = true;
        bool rotateWithShift = false;
        bool rotateWithAlt = false;
        bool dragAndDropDefaultActionIsDragAll = true;
        bool highlightMouseTarget = true;
        bool animatedMouseCursor = true;
        bool systemCursor = false;
        bool autoChase = false;
        bool showCooldownBar = true;
        bool askBeforeBuyingStoreProducts = true;
        bool stayLoggedInByDefault = true;
        bool desiredIsPremiumPanelVisible = false;
        bool allowAllToInspectPlayer = false;

        // Every field must be listed here; a field left out would be ignored by equality, so
        // setValues and assign would miss a change to that field alone.
        auto tie() const
        {
            return std::tie(controlSchemeIndex, useDefaultKeyboardDelay, keyboardDelayMillis, rotateWithCtrl,
                            rotateWithShift, rotateWithAlt, dragAndDropDefaultActionIsDragAll,
                            highlightMouseTarget, animatedMouseCursor, systemCursor, autoChase,
                            showCooldownBar, askBeforeBuyingStoreProducts, stayLoggedInByDefault,
                            desiredIsPremiumPanelVisible, allowAllToInspectPlayer);
        }
        bool operator==(const TValues& Other) const { return tie() == Other.tie(); }
        bool operator!=(const TValues& Other) const { return !(*this == Other); }
    };

    // Fills the list model; the stored values start at the TValues defaults.
    explicit TGeneralOptions(QObject* pParent = nullptr);

    // Reference into this object, so it reflects every later setter call.
    const TValues& values() const { return m_Values; }
    // Emits changed once when any field differs.
    void setValues(const TValues& Values);
    // The group's assignment: copies every stored field, emitting changed when one differed.
    void assign(const TGeneralOptions& Other) { setValues(Other.values()); }
    // Compares stored values only; the list model is the same for every instance.
    bool operator==(const TGeneralOptions& Other) const { return m_Values == Other.m_Values; }
    bool operator!=(const TGeneralOptions& Other) const { return !(*this == Other); }

    // Takes an int so that values outside the enumeration can be passed and get the placeholder
    // id.
    static QString controlSchemeDisplayText(int Scheme);
    // Throws std::logic_error when the stored index does not name a list entry.
    EControlScheme getControlScheme() const;
    int findControlSchemeListModelIndex(EControlScheme Scheme) const;

    int controlSchemeIndex() const { return m_Values.controlSchemeIndex; }
    // Each setter goes through setField, which writes and emits changed only when the value
    // differs, so setting the same value twice emits at most once.
    void setControlSchemeIndex(int Value) { setField(&TValues::controlSchemeIndex, Value); }
    // Returns a copy of the list built in the constructor; the list never changes, hence CONSTANT.
    QStringList controlSchemeListModel() const { return m_ControlSchemeListModel; }
    bool useDefaultKeyboardDelay() const { return m_Values.useDefaultKeyboardDelay; }
    void setUseDefaultKeyboardDelay(bool Value) { setField(&TValues::useDefaultKeyboardDelay, Value); }
    int keyboardDelayMillis() const { return m_Values.keyboardDelayMillis; }
    void setKeyboardDelayMillis(int Value) { setField(&TValues::keyboardDelayMillis, Value); }
    // Instance accessor so the property system can read the constant.
    int defaultKeyboardDelayMillis() const { return DefaultKeyboardDelayMillis; }
    bool rotateWithCtrl() const { return m_Values.rotateWithCtrl; }
    void setRotateWithCtrl(bool Value) { setField(&TValues::rotateWithCtrl, Value); }
    bool rotateWithShift() const { return m_Values.rotateWithShift; }
    void setRotateWithShift(bool Value) { setField(&TValues::rotateWithShift, Value); }
    bool rotateWithAlt() const { return m_Values.rotateWithAlt; }
    void setRotateWithAlt(bool Value) { setField(&TValues::rotateWithAlt, Value); }
    bool dragAndDropDefaultActionIsDragAll() const { return m_Values.dragAndDropDefaultActionIsDragAll; }
    void setDragAndDropDefaultActionIsDragAll(bool Value)
    {
        setField(&TValues::dragAndDropDefaultActionIsDragAll, Value);
    }
    bool highlightMouseTarget() const { return m_Values.highlightMouseTarget; }
    void setHighlightMouseTarget(bool Value) { setField(&TValues::highlightMouseTarget, Value); }
    bool animatedMouseCursor() const { return m_Values.animatedMouseCursor; }
    void setAnimatedMouseCursor(bool Value) { setField(&TValues::animatedMouseCursor, Value); }
    bool systemCursor() const { return m_Values.systemCursor; }
    void setSystemCursor(bool Value) { setField(&TValues::systemCursor, Value); }
    bool autoChase() const { return m_Values.autoChase; }
    void setAutoChase(bool Value) { setField(&TValues::autoChase, Value); }
    bool showCooldownBar() const { return m_Values.showCooldownBar; }
    void setShowCooldownBar(bool Value) { setField(&TValues::showCooldownBar, Value); }
    bool askBeforeBuyingStoreProducts() const { return m_Values.askBeforeBuyingStoreProducts; }
    void setAskBeforeBuyingStoreProducts(bool Value)
    {
        setField(&TValues::askBeforeBuyingStoreProducts, Value);
    }
    bool stayLoggedInByDefault() const { return m_Values.stayLoggedInByDefault; }
    void setStayLoggedInByDefault(bool Value) { setField(&TValues::stayLoggedInByDefault, Value); }
    bool desiredIsPremiumPanelVisible() const { return m_Values.desiredIsPremiumPanelVisible; }
    void setDesiredIsPremiumPanelVisible(bool Value)
    {
        setField(&TValues::desiredIsPremiumPanelVisible, Value);
    }
    bool allowAllToInspectPlayer() const { return m_Values.allowAllToInspectPlayer; }
    void setAllowAllToInspectPlayer(bool Value) { setField(&TValues::allowAllToInspectPlayer, Value); }

signals:
    // Shared notify signal of every writable property, so the page rereads all of them after any
    // change; setValues emits it at most once however many fields differ.
    void changed();

private:
    // Field is a pointer to a TValues member; T is deduced from both arguments, so the value must
    // have the member's exact type, such as int for keyboardDelayMillis.
    template <typename T> void setField(T TValues::*Field, T Value)
    {
        if (m_Values.*Field != Value)
        {
            m_Values.*Field = Value;
            emit changed();
        }
    }

    // Starts from the TValues defaults.
    TValues m_Values;
    // Translation ids in the constructor's order; never modified after construction.
    QStringList m_ControlSchemeListModel;
};

} // namespace quelm::config
