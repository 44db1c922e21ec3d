#pragma once

#include "gamewindow/dialogcontrollerbase.h"

#include <QtCore/QString>

namespace quelm::gamewindow
{

// Asks for one line of text; an empty confirmation counts as cancelling.
class TGenericEnterTextDialogController : public TDialogControllerBase
{
    Q_OBJECT

public:
    TGenericEnterTextDialogController(const QString& Caption, const QString& Description,
                                      unsigned int MaxInputLength, QQmlEngine* pEngine,
                                      QQuickItem* pParentItem, QObject* pParent = nullptr);

    // The document takes the caption when it is created.
    void setCaption(const QString& Caption) { m_Caption = Caption; }
    // InitialText fills the field.
    virtual void showDialog(const QString& InitialText);
    void loadDialogQuickItem() override;
    QString enteredText() const { return m_EnteredText; }

signals:
    void textEntered(QString EnteredText);

public slots:
    void onCancelClicked();
    void onOkClicked(const QString& EnteredText);
    virtual void onControllerFinished();

private:
    QString m_Caption;
    QString m_Description;
    unsigned int m_MaxInputLength;
    QString m_EnteredText;
};

} // namespace quelm::gamewindow
