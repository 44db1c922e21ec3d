/*
 * Holds one inspected entry in the form the inspection documents read. fillFromEntry copies an
 * entry's name, count text, category, appearance, details and imbuement numbers into properties in
 * one step; most properties are CONSTANT, so it has to run before the document reads them. Only
 * the sprite notifies afterwards, as updateSprite advances its animation. The details become both
 * an escaped rich-text table for display and a plain-text block for the clipboard.
 */
#include "gamewindow/inspectobjectqmldata.h"

#include "gamemodel/inspectobjectdata.h"
#include "quelmshared/imagestripurls.h"
#include "shared/markupescape.h"

namespace quelm::gamewindow
{

TInspectObjectQMLData::TInspectObjectQMLData(int BackgroundSlot) : m_BackgroundSlot(BackgroundSlot) {}

TInspectObjectQMLData::~TInspectObjectQMLData() = default;

void TInspectObjectQMLData::fillFromEntry(const TInspectObjectData& Entry)
{
    setObjectName(Entry.name);
    m_TextOnSprite = Entry.countText;
    // The entry's category replaces the slot the constructor set, which picks the background
    // image.
    m_BackgroundSlot = Entry.category;
    m_DisplaySprite.setInstance(Entry.pAppearanceInstance);
    // A change is announced only when the new instance is one that shows.
    if (m_DisplaySprite.isShown())
    {
        emit displaySpriteChanged();
    }
    m_ObjectInformation = informationTable(Entry.details);
    // The clipboard takes plain text: the server's words go there as they came.
    m_ClipboardReadyText = qtTrId("inspect_inspecting").replace(QLatin1String("%1"), Entry.name);
    m_ClipboardReadyText += QLatin1Char('\n');
    for (const auto& [label, value] : Entry.details)
    {
        m_ClipboardReadyText += label + QStringLiteral(": ") + value + QLatin1Char('\n');
    }
    // Cleared so a second fill does not add its icons to those of an earlier entry.
    m_ImbumentIcons.clear();
    for (const quint32 icon : Entry.numbers)
    {
        m_ImbumentIcons.append(quelm::shared::imbuementIconImageUrl(static_cast<int>(icon)));
    }
}

QString TInspectObjectQMLData::informationTable(const std::vector<std::pair<QString, QString>>& Details)
{
    QString table = QStringLiteral("<table width=\"100%\">");
    bool first = true;
    for (const auto& [label, value] : Details)
    {
        // Three details give top paddings of 0, 5 and 5 px: only the first row sits flush at the
        // top.
        const QString paddingTop = first ? QStringLiteral("0") : QStringLiteral("5");
        first = false;
        table += QStringLiteral("<tr>  <td width=\"150\" style=\"text-align:right; padding-right:5px; "
                                "padding-top:") +
                 paddingTop + QStringLiteral("px\">") + ::shared::escapedForMarkup(label) +
                 QStringLiteral(":</td>  <td style=\"padding-top:") + paddingTop + QStringLiteral("px\">") +
                 ::shared::escapedForMarkup(value) + QStringLiteral("</td></tr>");
    }
    table += QStringLiteral("</table>");
    return table;
}

void TInspectObjectQMLData::updateSprite(qint64 CurrentTimeMilliseconds)
{
    if (m_DisplaySprite.advance(CurrentTimeMilliseconds))
    {
        emit displaySpriteChanged();
    }
}

QString TInspectObjectQMLData::backgroundImageUrl() const
{
    return quelm::shared::inventorySlotImageUrl(m_BackgroundSlot);
}

} // namespace quelm::gamewindow
