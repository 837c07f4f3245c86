// Screenshots of dialogs for a person to look at: taken only when the screenshots test runs the
// program on a virtual X server (ZEN_DIALOG_SHOTS set), into build/test-output/<area>/.
#pragma once

#include "LanguageParser.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QtTest>

class CDialogShots
{
public:
    explicit CDialogShots(const QString& strArea)
        : m_strDir(qEnvironmentVariable("ZEN_OUTPUT_DIR") + "/" + strArea)
    {
    }

    bool Active() const
    {
        return qEnvironmentVariableIsSet("ZEN_DIALOG_SHOTS") && QGuiApplication::platformName() == "xcb";
    }

    // Shows the window at a fixed place and saves what the screen shows of it (with a margin, so
    // that a tooltip beside it is caught) as <name>_en.png or <name>_zh.png.
    bool Shoot(QWidget* pWnd, const QString& strName, int nLanguage, int nMargin = 0)
    {
        if (!QDir().mkpath(m_strDir)) {
            return false;
        }
        // A window shown already keeps its activation, so that a tooltip on it stays up.
        if (!pWnd->isVisible()) {
            pWnd->move(40, 40);
            pWnd->show();
            if (!QTest::qWaitForWindowExposed(pWnd)) {
                return false;
            }
            pWnd->raise();
            pWnd->activateWindow();
        }
        QTest::qWait(300);
        const QRect rc = pWnd->frameGeometry().adjusted(-nMargin, -nMargin, nMargin, nMargin);
        const QPixmap pix = QGuiApplication::primaryScreen()->grabWindow(0, rc.x(), rc.y(), rc.width(), rc.height());
        const QString strSuffix = nLanguage == LANGUAGE_TYPE_CHINESE_SIMPLIFIED ? "_zh.png" : "_en.png";
        return !pix.isNull() && pix.save(m_strDir + "/" + strName + strSuffix);
    }

private:
    QString m_strDir;
};
