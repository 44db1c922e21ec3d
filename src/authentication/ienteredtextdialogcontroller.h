#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

namespace quelm::authentication
{

// A text input dialog of the game window (caption and text are given when it is made).
class IEnteredTextDialogController : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~IEnteredTextDialogController() override = default;

    virtual void showDialog(const QString& PresetText) = 0;
    virtual void closeDialog() = 0;
    // The text of the last `textEntered`.
    virtual QString enteredText() const = 0;

signals:
    void textEntered();
    void abort();
};

} // namespace quelm::authentication
