#pragma once

#include "gamewindow/dialogcontrollerbase.h"

#include <QtCore/QString>

#include <memory>

namespace quelm::shared
{
class TQuelmFileSystemHelper;
}

namespace quelm::input
{
class IGameAction;
}

namespace quelm::gamewindow
{

class TEditTextController;

// Tells the player which client this is, leads to the product's web site and shows the licences of
// the libraries the client carries.
class TAboutDialogController : public TDialogControllerBase
{
    Q_OBJECT
    Q_PROPERTY(QString operatingSystemName READ operatingSystemName CONSTANT)
    Q_PROPERTY(QString quelmVersion READ quelmVersion CONSTANT)
    Q_PROPERTY(QString copyrightPeriod READ copyrightPeriod CONSTANT)

public:
    // The version text is the client version, with "." and the build number when there is one.
    TAboutDialogController(std::shared_ptr<shared::TQuelmFileSystemHelper> pFileSystemHelper,
                           const QString& ClientVersion, const QString& BuildNumber, QQmlEngine* pEngine,
                           QQuickItem* pParentItem, QObject* pParent = nullptr);
    ~TAboutDialogController() override;

    void loadDialogQuickItem() override;
    TEditTextController* licenceViewer() const { return m_pLicenceViewer.get(); }

    QString operatingSystemName() const;
    QString quelmVersion() const { return m_Version; }
    QString copyrightPeriod() const;

    Q_INVOKABLE void requestClose();
    Q_INVOKABLE void requestOpenWebsite();
    Q_INVOKABLE void requestShowLicensesDialog();

signals:
    void publishGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);

public slots:
    // Every opening builds the dialog anew.
    void showDialog();

private:
    std::shared_ptr<shared::TQuelmFileSystemHelper> m_pFileSystemHelper;
    std::unique_ptr<TEditTextController> m_pLicenceViewer;
    QString m_Version;
};

} // namespace quelm::gamewindow
