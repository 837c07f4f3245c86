/*
 * Swaps the translations of Qt's own texts when the language changes: the translators installed by
 * the previous call are removed, then the Simplified Chinese catalogues are loaded if that
 * language is chosen.
 */
#include "QtTranslations.h"

#include "LanguageParser.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <QtDebug>

#include <memory>
#include <vector>

namespace {

std::vector<std::unique_ptr<QTranslator>>& Installed()
{
    // Owns the translators, since installTranslator() does not take ownership.
    static std::vector<std::unique_ptr<QTranslator>> s_vecInstalled;
    return s_vecInstalled;
}

} // namespace

bool LoadQtTranslations(int nLanguageType)
{
    // Detached from the application before clear() destroys them.
    for (const auto& pTranslator : Installed())
        QCoreApplication::removeTranslator(pTranslator.get());
    Installed().clear();
    if (nLanguageType != LANGUAGE_TYPE_CHINESE_SIMPLIFIED)
        return true;
    const QString strFolder = QLibraryInfo::location(QLibraryInfo::TranslationsPath);
    bool bAll = true;
    for (const char* pszCatalogue : {"qtbase_zh_CN", "qtmultimedia_zh_CN"})
    {
        auto pTranslator = std::make_unique<QTranslator>();
        if (!pTranslator->load(QString::fromLatin1(pszCatalogue), strFolder))
        {
            qDebug("LoadQtTranslations() QTranslator::load Fail %s in %s", pszCatalogue, qPrintable(strFolder));
            // One missing catalogue does not stop the other from being installed.
            bAll = false;
            continue;
        }
        QCoreApplication::installTranslator(pTranslator.get());
        Installed().push_back(std::move(pTranslator));
    }
    return bAll;
}
