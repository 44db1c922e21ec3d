#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>
#include <QtCore/QTranslator>

namespace quelm::test
{

// Gives text ids the wording a test chooses while it lives (qtTrId looks through installed
// translators); ids it does not know stay as they are.
class TTestTranslator : public QTranslator
{
public:
    explicit TTestTranslator(QHash<QString, QString> Texts) : m_Texts(std::move(Texts))
    {
        QCoreApplication::installTranslator(this);
    }
    ~TTestTranslator() override { QCoreApplication::removeTranslator(this); }

    bool isEmpty() const override { return false; }

    QString translate(const char*, const char* pSourceText, const char* = nullptr, int = -1) const override
    {
        return m_Texts.value(QString::fromUtf8(pSourceText));
    }

private:
    QHash<QString, QString> m_Texts;
};

} // namespace quelm::test
