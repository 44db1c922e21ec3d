/*
 * Test helpers for strings that look like markup. THostileTexts starts a local listener, builds
 * texts of which three point an image or a link at it, and later sends one control request through
 * the engine's own XMLHttpRequest; it passes only if that request is the single connection the
 * listener saw. expectShownAsWritten walks an item tree and checks every Text or TextEdit holding
 * a string. A plain element must size it like a plain reference label; any other format must hold
 * the string escaped, and for a TextEdit its visible text must contain the literal string.
 */
#include "literaltext.h"

#include "support/testhelpers.h"

#include <gtest/gtest.h>

#include <QtNetwork/QTcpSocket>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>

#include <memory>

namespace quelm::test
{

THostileTexts::THostileTexts()
{
    // Port 0 lets the system choose a free port; serverPort() then gives it to the texts and to
    // the control request.
    EXPECT_TRUE(m_Listener.listen(QHostAddress::LocalHost, 0));
    const QString address = QStringLiteral("http://127.0.0.1:%1").arg(m_Listener.serverPort());
    // The image, link and font texts use different paths (/n, /a, /f.png), so the logged request
    // lines show which text caused a fetch.
    m_Texts << QStringLiteral("<img src=\"%1/n\">").arg(address) << QStringLiteral("<b>x</b>")
            << QStringLiteral("<a href=\"%1/a\">here</a>").arg(address) << QStringLiteral("&amp;")
            << QStringLiteral("<font color=\"red\" size=\"7\">Big</font><img src=\"%1/f.png\">").arg(address);
}

bool THostileTexts::onlyTheControlRequestArrives(QQmlEngine& Engine, QString& Requests)
{
    // Through the engine's own manager, which lives on this thread: an image would be fetched by a
    // manager on the engine's image loader thread, and that thread ends with the engine while Qt's
    // network status thread still posts its updates to every manager, so a post could wake an event
    // dispatcher already deleted.
    QQmlComponent control(&Engine);
    control.setData(
        QStringLiteral("import QtQml 2.2\nQtObject {\n"
                       "    property var request: new XMLHttpRequest()\n"
                       "    Component.onCompleted: { request.open(\"GET\", \"http://127.0.0.1:%1/control\"); "
                       "request.send() }\n}")
            .arg(m_Listener.serverPort())
            .toUtf8(),
        QUrl());
    // Creating the object runs Component.onCompleted, which opens and sends the control request.
    std::unique_ptr<QObject> pControl(control.create());
    if (!pControl)
    {
        // On a compile or creation error the error text is returned in Requests instead of request
        // lines.
        Requests = control.errorString();
        return false;
    }
    int connections = 0;
    bool controlSeen = false;
    // Each poll drains every pending connection, counting it and appending its first line to
    // Requests. Polling stops once the control line has been seen.
    const bool Arrived = waitUntil(
        [&]()
        {
            while (m_Listener.hasPendingConnections())
            {
                std::unique_ptr<QTcpSocket> pSocket(m_Listener.nextPendingConnection());
                ++connections;
                // The request line may not have arrived when the connection is accepted, so the
                // code waits up to 5000 ms for it. A connection that never sends a line is still
                // counted.
                if (pSocket->canReadLine() || waitUntil([&] { return pSocket->canReadLine(); }, 5000))
                {
                    const QString line = QString::fromLatin1(pSocket->readLine()).trimmed();
                    Requests += line + QLatin1Char('\n');
                    // The trailing space makes the match exact on the path: "GET /control
                    // HTTP/1.1" matches, a path that merely begins with /control does not.
                    controlSeen = controlSeen || line.startsWith(QLatin1String("GET /control "));
                }
            }
            return controlSeen;
        });
    // One connection means the control's own. If a shown image had fetched first, the count would
    // be 2 and this returns false even though the control arrived.
    return Arrived && connections == 1;
}

namespace
{

// Depth-first in pre-order, with the root first.
void collectItems(QQuickItem* pItem, QList<QQuickItem*>& Items)
{
    Items.append(pItem);
    for (QQuickItem* pChild : pItem->childItems())
    {
        collectItems(pChild, Items);
    }
}

// Builds a fresh PlainText Text with the shown item's font, renderType and wrapMode and the same
// text; its implicitWidth is the width a plain label would need. The -1 on a failed creation can
// never equal an implicit width, so the comparison fails.
qreal plainImplicitWidth(QQmlEngine& Engine, const QQuickItem& Shown, const QString& Text)
{
    QQmlComponent reference(&Engine);
    reference.setData("import QtQuick 2.5\nText { textFormat: Text.PlainText }", QUrl());
    std::unique_ptr<QObject> pReference(
        reference.createWithInitialProperties({{QStringLiteral("font"), Shown.property("font")},
                                               {QStringLiteral("renderType"), Shown.property("renderType")},
                                               {QStringLiteral("wrapMode"), Shown.property("wrapMode")},
                                               {QStringLiteral("text"), Text}}));
    return pReference ? pReference->property("implicitWidth").toReal() : -1;
}

} // namespace

int expectShownAsWritten(QQuickItem* pRoot, const QString& Text)
{
    // A null root is reported as a failure and counts as shown nowhere.
    if (pRoot == nullptr)
    {
        ADD_FAILURE() << "no item shows " << Text.toStdString();
        return 0;
    }
    QList<QQuickItem*> items;
    collectItems(pRoot, items);
    // qmlEngine() gives null for an item no engine created. The width comparison is then skipped.
    QQmlEngine* pEngine = qmlEngine(pRoot);
    // For example "<b>x</b>" becomes "&lt;b&gt;x&lt;/b&gt;" and "&amp;" becomes "&amp;amp;". A
    // string with none of the escaped characters stays unchanged.
    const QString Escaped = Text.toHtmlEscaped();
    int shown = 0;
    for (QQuickItem* pItem : items)
    {
        // inherits() also matches subclasses, so derived text types are included. Every other item
        // is skipped.
        const bool IsText = pItem->inherits("QQuickText");
        if (!IsText && !pItem->inherits("QQuickTextEdit"))
        {
            continue;
        }
        const QString Held = pItem->property("text").toString();
        const int Format = pItem->property("textFormat").toInt();
        const QString Where = pItem->objectName() + QStringLiteral(" (") +
                              QString::fromLatin1(pItem->metaObject()->className()) + QStringLiteral(")");
        // A plain element only has to contain the string. A Text's implicit width must then match
        // the plain reference, so a text that was laid out differently shows up.
        if (Format == Qt::PlainText)
        {
            if (!Held.contains(Text))
            {
                continue;
            }
            ++shown;
            if (IsText && pEngine != nullptr)
            {
                EXPECT_EQ(pItem->property("implicitWidth").toReal(),
                          plainImplicitWidth(*pEngine, *pItem, Held))
                    << Where.toStdString() << " shows " << Held.toStdString();
            }
            continue;
        }
        // Every other format (rich, styled, auto) must hold the escaped form. Holding the raw
        // string without it means markup would be read, which is reported and still counted as
        // shown.
        if (!Held.contains(Escaped))
        {
            if (Held.contains(Text))
            {
                ADD_FAILURE() << Where.toStdString() << " (format " << Format << ") reads markup from "
                              << Held.toStdString();
                ++shown;
            }
            continue;
        }
        // Our own markup around an escaped string: the string is what the element shows.
        ++shown;
        // For a TextEdit, getText(0, length) returns the displayed text without markup, which must
        // contain the literal string. A Text gets no such check.
        if (!IsText)
        {
            QString visible;
            QMetaObject::invokeMethod(pItem, "getText", Q_RETURN_ARG(QString, visible), Q_ARG(int, 0),
                                      Q_ARG(int, pItem->property("length").toInt()));
            EXPECT_TRUE(visible.contains(Text)) << Where.toStdString() << " shows " << visible.toStdString();
        }
    }
    return shown;
}

} // namespace quelm::test
