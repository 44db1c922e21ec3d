/*
 * Command-line driver that loads the glyph font to learn its family, reads the catalogue and
 * manifest, has TGraphicsPainter paint the pictures into the output folder, then writes the
 * resource collection listing them. A wrong argument count exits with 2; each thrown
 * std::exception is printed on stderr and exits with 1.
 */
#include "graphicspainter.h"

#include <QtCore/QFile>
#include <QtGui/QFontDatabase>
#include <QtGui/QGuiApplication>

#include <cstdio>
#include <exception>

// quelm-graphicspainter <manifest.json> <output folder> <output .qrc> <glyph font file> <catalogue .ts>
int main(int argc, char** argv)
{
    // Painting text needs the font database of a GUI application, not a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    {
        // Set only when unset, so a platform chosen by the caller is kept.
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    // The program name plus the five arguments.
    if (arguments.size() != 6)
    {
        std::fprintf(stderr, "usage: quelm-graphicspainter <manifest.json> <output folder> <output .qrc> "
                             "<glyph font file> <catalogue .ts>\n");
        return 2;
    }
    try
    {
        QFile manifest(arguments.at(1));
        if (!manifest.open(QIODevice::ReadOnly))
        {
            throw std::runtime_error("cannot read the manifest " + arguments.at(1).toStdString());
        }
        // A font that fails to load gives id -1, whose family list is empty, so value(0) yields an
        // empty string and the check below throws.
        const int fontId = QFontDatabase::addApplicationFont(arguments.at(4));
        const QString glyphFamily = QFontDatabase::applicationFontFamilies(fontId).value(0);
        if (glyphFamily.isEmpty())
        {
            throw std::runtime_error("cannot load the glyph font " + arguments.at(4).toStdString());
        }
        QFile catalogueFile(arguments.at(5));
        if (!catalogueFile.open(QIODevice::ReadOnly))
        {
            throw std::runtime_error("cannot read the catalogue " + arguments.at(5).toStdString());
        }
        const auto catalogue =
            quelm::tools::TGraphicsPainter::readCatalogue(catalogueFile.read(16 * 1024 * 1024));
        const QDir output(arguments.at(2));
        QDir().mkpath(output.absolutePath());
        const QStringList written = quelm::tools::TGraphicsPainter::paintManifest(
            manifest.read(4 * 1024 * 1024), output, glyphFamily, catalogue);
        QFile qrc(arguments.at(3));
        // The .qrc is opened only after painting succeeds, so an error thrown while painting
        // leaves any earlier file untouched.
        if (!qrc.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            qrc.write(quelm::tools::TGraphicsPainter::resourceCollection(written)) < 0)
        {
            throw std::runtime_error("cannot write " + arguments.at(3).toStdString());
        }
        return 0;
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "quelm-graphicspainter: %s\n", error.what());
        return 1;
    }
}
