/*
 * Turns a document's list property into its row objects. A script value is unwrapped first, then a
 * model object is walked through `row(index)` up to its `length`, and anything else is read as a
 * variant list.
 */
#include "documentrows.h"

#include <QtCore/QObject>
#include <QtQml/QJSValue>

namespace quelm::test
{

QList<QObject*> documentRows(const QVariant& Rows)
{
    QVariant Value = Rows;
    // Script arrays become variant lists and script-wrapped objects become QObject pointers, so
    // the branches below see only C++ shapes.
    if (Value.userType() == qMetaTypeId<QJSValue>())
    {
        const QJSValue Script = Value.value<QJSValue>();
        Value = Script.isQObject() ? QVariant::fromValue(Script.toQObject()) : Script.toVariant();
    }
    QList<QObject*> Objects;
    if (Value.userType() == QMetaType::QObjectStar)
    {
        QObject* pModel = Value.value<QObject*>();
        // A null model or one without a `length` yields no rows.
        const int Length = pModel != nullptr ? pModel->property("length").toInt() : 0;
        for (int Index = 0; Index < Length; ++Index)
        {
            QObject* pRow = nullptr;
            // If the call fails, pRow stays null and a null entry is appended, so the list still
            // holds one entry per index.
            QMetaObject::invokeMethod(pModel, "row", Q_RETURN_ARG(QObject*, pRow), Q_ARG(int, Index));
            Objects.append(pRow);
        }
        return Objects;
    }
    for (const QVariant& Row : Value.toList())
    {
        Objects.append(Row.value<QObject*>());
    }
    return Objects;
}

} // namespace quelm::test
