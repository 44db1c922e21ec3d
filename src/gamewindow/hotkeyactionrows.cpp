/*
 * Converts between a chat mode's hotkey bindings, a map from key sequence to setting, and the rows
 * of the hotkey table. Building sorts the bindings by key, gives every built-in action a row with
 * up to two keys, and folds custom settings into rows. It then appends a blank row and sorts the
 * rows. The reverse step flattens the rows back into a map.
 */
#include "gamewindow/hotkeyactionrows.h"

#include "gamewindow/quelmhotkeyactionsettingqmlwrapper.h"
#include "input/hotkeyactions.h"

#include <algorithm>
#include <vector>

namespace quelm::gamewindow
{

bool keySequenceLess(const QKeySequence& First, const QKeySequence& Second)
{
    if (First.count() != Second.count())
    {
        return First.count() < Second.count();
    }
    for (int index = 0; index < First.count(); ++index)
    {
        const int firstKey = First[static_cast<unsigned int>(index)];
        const int secondKey = Second[static_cast<unsigned int>(index)];
        if (firstKey != secondKey)
        {
            return firstKey < secondKey;
        }
    }
    // Equal sequences are not less, which keeps this a strict weak ordering for std::sort.
    return false;
}

bool hotkeyActionRowLess(const TQuelmHotkeyActionSettingQmlWrapper& First,
                         const TQuelmHotkeyActionSettingQmlWrapper& Second, bool ShowStaticHotkeysFirst)
{
    const bool firstStatic = First.isStaticAction();
    const bool secondStatic = Second.isStaticAction();
    if (firstStatic && secondStatic)
    {
        return First.descriptionText() < Second.descriptionText();
    }
    if (firstStatic != secondStatic)
    {
        // For a mixed pair, the built-in row goes first exactly when ShowStaticHotkeysFirst is
        // set.
        return firstStatic ? ShowStaticHotkeysFirst : !ShowStaticHotkeysFirst;
    }
    // Equal first keys, including two empty ones, are ordered by the second key.
    if (First.firstKeySequence() == Second.firstKeySequence())
    {
        return keySequenceLess(First.secondKeySequence(), Second.secondKeySequence());
    }
    // A row without a first key sorts after every custom row that has one.
    if (First.firstKeySequence().isEmpty())
    {
        return false;
    }
    if (Second.firstKeySequence().isEmpty())
    {
        return true;
    }
    return keySequenceLess(First.firstKeySequence(), Second.firstKeySequence());
}

QList<TQuelmHotkeyActionSettingQmlWrapper*> buildHotkeyActionRows(const config::THotkeyBindings& Bindings,
                                                                  bool ShowStaticHotkeysFirst)
{
    // The bindings are sorted by key so that the two keys a row receives are its lowest ones.
    std::vector<std::pair<QKeySequence, config::THotkeyActionSetting>> ordered(Bindings.begin(),
                                                                               Bindings.end());
    std::sort(ordered.begin(), ordered.end(),
              [](const auto& First, const auto& Second)
              { return keySequenceLess(First.first, Second.first); });

    QList<TQuelmHotkeyActionSettingQmlWrapper*> rows;
    for (const auto& action : input::staticHotkeyActionTable())
    {
        // Built-in rows come from the static table, not from the bindings, so each built-in action
        // gets a row even when no key is bound.
        auto* pRow = new TQuelmHotkeyActionSettingQmlWrapper(QKeySequence());
        config::THotkeyActionSetting setting;
        setting.setAction(action.first);
        pRow->setSetting(setting);
        for (const auto& binding : ordered)
        {
            if (binding.second != setting)
            {
                continue;
            }
            // A third or later matching key is not shown.
            if (pRow->firstKeySequence().isEmpty())
            {
                pRow->setFirstKeySequence(binding.first);
            }
            else if (pRow->secondKeySequence().isEmpty())
            {
                pRow->setSecondKeySequence(binding.first);
            }
        }
        rows.append(pRow);
    }
    for (const auto& binding : ordered)
    {
        // Bindings that name an action are skipped here; only those with an empty action make or
        // extend custom rows.
        if (!binding.second.action().isEmpty())
        {
            continue;
        }
        const auto existing =
            std::find_if(rows.begin(), rows.end(),
                         [&binding](const auto* pRow) { return pRow->setting() == binding.second; });
        if (existing != rows.end())
        {
            (*existing)->setSecondKeySequence(binding.first);
            continue;
        }
        auto* pRow = new TQuelmHotkeyActionSettingQmlWrapper(binding.first);
        pRow->setSetting(binding.second);
        rows.append(pRow);
    }
    rows.append(new TQuelmHotkeyActionSettingQmlWrapper(QKeySequence()));
    // stable_sort keeps rows that compare equal in the order they were built.
    std::stable_sort(rows.begin(), rows.end(),
                     [ShowStaticHotkeysFirst](const auto* pFirst, const auto* pSecond)
                     { return hotkeyActionRowLess(*pFirst, *pSecond, ShowStaticHotkeysFirst); });
    return rows;
}

config::THotkeyBindings hotkeyBindingsOfRows(const QList<TQuelmHotkeyActionSettingQmlWrapper*>& Rows)
{
    config::THotkeyBindings bindings;
    for (const TQuelmHotkeyActionSettingQmlWrapper* pRow : Rows)
    {
        // Rows with no setting, such as the blank one, give no binding.
        if (pRow->setting().isEmpty())
        {
            continue;
        }
        for (const QKeySequence& sequence : {pRow->firstKeySequence(), pRow->secondKeySequence()})
        {
            if (!sequence.isEmpty())
            {
                bindings[sequence] = pRow->setting();
            }
        }
    }
    return bindings;
}

} // namespace quelm::gamewindow
