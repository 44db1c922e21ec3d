#pragma once

#include "support/warningcollector.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <memory>

namespace quelm::test
{

// The client's compiled documents and module types on an engine, as the client sets them up, with
// every warning kept. The overlay stands for the map pane's item the scene items draw into; it sits
// in a shown window, since layouts and positioners only arrange their children when it polishes.
class TCompiledDocuments
{
public:
    TCompiledDocuments();
    ~TCompiledDocuments();

    QQmlEngine& engine() { return *m_pEngine; }
    QQuickItem* overlay() { return m_pOverlay.get(); }
    const QStringList& warnings() const { return TWarningCollector::s_warnings; }

    // Creates an item from document text on this engine; fails the test (and returns null) on error.
    QQuickItem* createFromText(const QByteArray& Document);
    // Runs the event loop until the check holds (asynchronous loaders and incubators).
    static bool settle(const std::function<bool()>& Check);

private:
    TWarningCollector m_Warnings;
    std::unique_ptr<QQmlEngine> m_pEngine;
    std::unique_ptr<QQuickWindow> m_pWindow;
    std::unique_ptr<QQuickItem> m_pOverlay;
};

} // namespace quelm::test
