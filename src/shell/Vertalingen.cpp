/*
 * Loads the toolkit's qtbase translation for Dutch (Netherlands) from the installed translations
 * folder and installs it; the application owns the translator.
 */
#include "shell/Vertalingen.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace Vertalingen {

bool laad(QCoreApplication &app)
{
    auto *vertaler = new QTranslator(&app);
    if (!vertaler->load(QLocale(QLocale::Dutch, QLocale::Netherlands), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // When loading fails the translator is deleted, so nothing stays attached to the
        // application.
        delete vertaler;
        return false;
    }
    return QCoreApplication::installTranslator(vertaler);
}

} // namespace Vertalingen
