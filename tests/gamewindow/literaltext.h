#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtNetwork/QTcpServer>

class QQmlEngine;
class QQuickItem;

namespace quelm::test
{

// Texts a hostile server sends where a name or a caption belongs, and a listener on 127.0.0.1 that
// the ones naming an address point at: a text read as markup restyles what the player reads, and
// an image or link in it makes the engine connect to the listener.
class THostileTexts
{
public:
    THostileTexts();

    // One row per way a string could be read as markup: an image, a style, a link, an entity.
    const QStringList& texts() const { return m_Texts; }

    // True when nothing but a control request, sent now through the engine after every text was
    // shown, reached the listener: a fetch by a shown text is asked for when the text is laid out,
    // before the control is sent, so it would have arrived first.
    bool onlyTheControlRequestArrives(QQmlEngine& Engine, QString& Requests);

private:
    QTcpServer m_Listener;
    QStringList m_Texts;
};

// Every text element below the root that shows Text: each must show it
// as written, plain, its implicit width that of a plain label with its font; a rich text element
// holding it must hold it escaped so its visible text is the literal string. Returns how many
// elements show it; failures are reported as test failures.
int expectShownAsWritten(QQuickItem* pRoot, const QString& Text);

} // namespace quelm::test
