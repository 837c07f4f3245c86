// The settings dialog, driven as the main window drives it: a record in, the modal run with
// clicks and keys from a timer, the record read back on ApplyPlayerSetting.
#include "PlayerSetDlg.h"

#include "CapPicFolder.h"
#include "ChildRun.h"
#include "ConfigLocation.h"
#include "DialogShots.h"
#include "HotKeyEdit.h"
#include "LanguageParser.h"
#include "ModalHelpers.h"
#include "SkinButton.h"
#include "StyledWidgets.h"
#include "TextLabel.h"

#include <QButtonGroup>
#include <QFileInfo>
#include <QKeySequence>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolTip>
#include <QtTest>

#include <memory>

namespace {

// The eighteen codes in record order.
QVector<int> Codes(const HotKeysCfg& keys)
{
    // The position in this vector matters to callers: nCapPic sits at index 14, which
    // hotKeyCapture overwrites, and resetHotKeys lists its expected defaults in the same order.
    // Moving an entry here means moving it in OtherKeys and in both of those tests.
    return {keys.nOpenFiles, keys.nOpenFolder, keys.nOpenURL,     keys.nPlayOrPause, keys.nStop,
            keys.nFrameForward, keys.nFrameBackward, keys.nFast,  keys.nSlow,        keys.nRestoreSpeed,
            keys.nVolumeUp, keys.nVolumeDown, keys.nGotoBegin,     keys.nGotoEnd,     keys.nCapPic,
            keys.nFullScreen, keys.nExit,     keys.nRepeatAB};
}

// Eighteen keys unlike the defaults: Alt+A ... Alt+R.
HotKeysCfg OtherKeys()
{
    // Starts from a default-constructed record, and the loop then overwrites all eighteen codes
    // through the pointers below.
    HotKeysCfg keys;
    // Pointers in the same order as Codes, so that entry i gets the letter A + i. nStop is entry 4
    // and becomes Alt+E, 0x08000000 + 0x45; nExit and nRepeatAB, entries 16 and 17, become Alt+Q
    // and Alt+R.
    int* const apCodes[] = {&keys.nOpenFiles, &keys.nOpenFolder, &keys.nOpenURL, &keys.nPlayOrPause, &keys.nStop,
                            &keys.nFrameForward, &keys.nFrameBackward, &keys.nFast, &keys.nSlow,
                            &keys.nRestoreSpeed, &keys.nVolumeUp, &keys.nVolumeDown, &keys.nGotoBegin,
                            &keys.nGotoEnd, &keys.nCapPic, &keys.nFullScreen, &keys.nExit, &keys.nRepeatAB};
    // The bound is written out, so it has to match the length of apCodes. The letters stay
    // distinct, so no two fields share a combination and the conflict check has nothing to refuse.
    for (int i = 0; i < 18; ++i) {
        *apCodes[i] = int(Qt::ALT) + Qt::Key_A + i;
    }
    return keys;
}

// A record whose options differ from what the Restore buttons set, so a reset shows on each
// control it touches. The gap of 37 and the count of 150 lie inside what the spin boxes accept, 1
// to 100 and 1 to 200, so this record survives a round trip without being held to a limit.
PlayerSetDlgCfg SampleRecord()
{
    PlayerSetDlgCfg cfg;
    cfg.nTopMode = TOP_MODE_ALWAYS;
    cfg.bExitKeepPlaylistFiles = false;
    cfg.bKeepPlayProgress = true;
    cfg.bAutoAddSimilarFileName = true;
    cfg.bAutoShowGuide = true;
    cfg.stCapPicCfg.strCapPicFolder = QStringLiteral("/srv/captures/");
    cfg.stCapPicCfg.nCapPicSaveType = CAP_PIC_SAVE_BMP;
    cfg.stCapPicCfg.nConCapPicMode = CON_CAP_BY_FRAME;
    cfg.stCapPicCfg.nConCapPicGap = 37;
    cfg.stCapPicCfg.nMaxConCapPicNum = 150;
    cfg.stHotKeysCfg = OtherKeys();
    return cfg;
}

// The hot-key field wraps an inner line edit that takes the keys and shows the text. findChild
// gives null if there is none, and callers use the result unchecked.
QLineEdit* LineEditOf(CHotKeyEdit* pField)
{
    return pField->findChild<QLineEdit*>();
}

// A key combination typed into a hot-key field: press and release of the key with modifiers.
void TypeKey(CHotKeyEdit* pField, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // The events go straight to the inner edit, not to whatever has the focus, so this also works
    // on a page that is not showing, as ownerRoundTrip does with the Exit field.
    QLineEdit* pEdit = LineEditOf(pField);
    QTest::keyPress(pEdit, key, modifiers);
    QTest::keyRelease(pEdit, key, modifiers);
}

} // namespace

// Qt Test runs initTestCase first and then the other private slots in declaration order; a slot
// ending in _data supplies the rows for the test of the same name. Tests build their own dialogs
// through NewDialog, so widgets and records are not shared. What they do share is the process
// environment and the loaded language, so a test that switches the language has to load English
// again before it ends.
class TstPlayerSetDlg : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void setUpLoadsSkin();
    void afterInit();
    void pagesSwitch();
    void hotKeyPageScrolls();
    void loadsAndSavesRecord();
    void recordValuesHeldToControls_data();
    void recordValuesHeldToControls();
    void applyWritesControls();
    void okAppliesAndCloses();
    void cancelAppliesNothing();
    void applyThenCancelKeepsApplied();
    void escapeClosesRejected();
    void hotKeyCapture_data();
    void hotKeyCapture();
    void hotKeyConflict();
    void emptiedHotKeyNeverConflicts();
    void resetCommon();
    void resetCapPic();
    void resetCapPicProgramFolderReadOnly();
    void resetHotKeys();
    void unitFollowsMode();
    void browseFolder();
    void languageSwitch();
    void ownerRoundTrip();
    void nullRecords();
    void screenshots();

private:
    // As the main window makes it: once, 560 x 470, then Init.
    std::unique_ptr<CPlayerSetDlg> NewDialog();
    // The main window's slot: reads the record back at once.
    void ReadBackOnApply(CPlayerSetDlg* pDlg, PlayerSetDlgCfg* pRead, int* pApplies);
    static QString CheckedTop(CPlayerSetDlg* pDlg);

    // Removed from disk together with the test object, so the redirected home exists for as long
    // as any test runs.
    QTemporaryDir m_dirHome;
};

// Runs once ahead of the tests; if a check fails here, Qt Test runs none of them.
void TstPlayerSetDlg::initTestCase()
{
    // The capture folder's default lives in the configuration folder; keep it out of the real home.
    QVERIFY(m_dirHome.isValid());
    // Set before any dialog exists, because Restore on the Capture page derives its folder from
    // the environment. HOME is redirected as well, since it is the base for the configuration path
    // whenever XDG_CONFIG_HOME is not set.
    qputenv("HOME", m_dirHome.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (m_dirHome.path() + "/config").toLocal8Bit());
    // The tests compare captions with English literals such as "Player Setting", so this language
    // is the starting state they count on.
    QVERIFY(CLanguageParser::GetInstance()->LoadStringFile(LANGUAGE_TYPE_ENGLISH));
}

// The dialog showing cfg on page nPage, on the screen; false when the record is refused or the
// window never shows.
bool ShowRecordOnPage(CPlayerSetDlg* pDlg, const PlayerSetDlgCfg& cfg, int nPage)
{
    // The record goes in before the window is shown, so a refused record returns early and leaves
    // no window open.
    if (!pDlg->SetPlayerSetting(&cfg)) {
        return false;
    }
    pDlg->show();
    // Pages are numbered from 1: callers here pass 2 for the Capture page and 3 for the hot keys.
    pDlg->ShowPage(nPage);
    // Showing a window is asynchronous under a window system, so this waits for the exposure, up
    // to Qt's default timeout, before clicks and visibility checks are made.
    return QTest::qWaitForWindowExposed(pDlg);
}

std::unique_ptr<CPlayerSetDlg> TstPlayerSetDlg::NewDialog()
{
    // There is no parent widget, so the unique_ptr is the dialog's only owner.
    std::unique_ptr<CPlayerSetDlg> pDlg(new CPlayerSetDlg(nullptr));
    pDlg->resize(560, 470);
    pDlg->Init();
    // An empty string stands for a cancelled choice, which leaves the folder field as it was.
    // Tests that need an answer assign their own function after this call.
    pDlg->m_fnBrowseDirectory = [](QWidget*, QString, QString) {
        return QString();   // never the toolkit's own folder dialog in a test
    };
    return pDlg;
}

void TstPlayerSetDlg::ReadBackOnApply(CPlayerSetDlg* pDlg, PlayerSetDlgCfg* pRead, int* pApplies)
{
    // A functor connected without a context object runs directly inside the emit, so the record
    // and the counter are up to date as soon as the click on Apply or OK returns. The raw pointers
    // are kept in the connection and have to stay valid for every such click.
    connect(pDlg, &CPlayerSetDlg::ApplyPlayerSetting, [pDlg, pRead, pApplies]() {
        ++*pApplies;
        // The result goes back to the dialog as the signal's return value, which tells it whether
        // the owner could read the record.
        return pDlg->GetPlayerSetting(pRead);
    });
}

// Names all checked buttons instead of stopping at the first. A broken exclusive group would show
// up as "play,always" and an empty choice as "", and neither can equal the single name a test
// expects.
QString TstPlayerSetDlg::CheckedTop(CPlayerSetDlg* pDlg)
{
    QStringList listChecked;
    if (pDlg->m_pRadioPlayTop->isChecked())
        listChecked << "play";
    if (pDlg->m_pRadioNeverTop->isChecked())
        listChecked << "never";
    if (pDlg->m_pRadioAlwaysTop->isChecked())
        listChecked << "always";
    return listChecked.join(",");
}

// Passes once the player's skin holds the dialog's images.
void TstPlayerSetDlg::setUpLoadsSkin()
{
    // The dialog is never shown here, so the sizes below are already fixed once it is set up and
    // do not wait for a first display.
    auto pDlg = NewDialog();
    QVERIFY(pDlg->InitBkgs());
    for (CSkinButton* pButton : {pDlg->m_pBtnCommonConfig, pDlg->m_pBtnCapPic, pDlg->m_pBtnHotKeys})
        QCOMPARE(pButton->size(), QSize(50, 64));
    for (CSkinButton* pButton : {pDlg->m_pBtnResetCommon, pDlg->m_pBtnResetCapPic, pDlg->m_pBtnResetHotKeys})
        QCOMPARE(pButton->size(), QSize(130, 30));
    QCOMPARE(pDlg->m_pBtnCapSaveFolder->size(), QSize(40, 24));
}

void TstPlayerSetDlg::afterInit()
{
    auto pDlg = NewDialog();
    pDlg->show();
    // isVisible is false for any child of a window that is not shown, so the checks below would
    // mean nothing before this point.
    QVERIFY(QTest::qWaitForWindowExposed(pDlg.get()));
    QCOMPARE(pDlg->m_pLabelTitle->text(), QString("Player Setting"));
    QVERIFY(pDlg->m_pCommonConfigPage->isVisible());
    QVERIFY(!pDlg->m_pCapPicPage->isVisible());
    QVERIFY(!pDlg->m_pHotKeysPage->isVisible());
    QVERIFY(pDlg->m_pBtnCommonConfig->IsSelected());
    QVERIFY(!pDlg->m_pBtnCapPic->IsSelected());
    QVERIFY(!pDlg->m_pBtnHotKeys->IsSelected());
    // The General page offers the top mode, the playlist option and Restore only.
    QStringList listVisible;
    // Looks only at direct children, so the inner parts of a composite control are not counted.
    // The label is left out because its text is checked separately below.
    for (QWidget* pChild : pDlg->m_pCommonConfigPage->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (pChild->isVisible() && pChild != pDlg->m_pLabelTopMode)
            listVisible << (qobject_cast<QAbstractButton*>(pChild) ? qobject_cast<QAbstractButton*>(pChild)->text()
                                                                  : pChild->objectName());
    }
    // Five are the three top-mode buttons, the playlist box and Restore. Together with the next
    // check, which names these five as visible, the count proves that nothing else shows on the
    // page.
    QCOMPARE(listVisible.size(), 5);
    QVERIFY(pDlg->m_pRadioPlayTop->isVisible() && pDlg->m_pRadioNeverTop->isVisible()
            && pDlg->m_pRadioAlwaysTop->isVisible() && pDlg->m_pCheckExitSavePlaylistFiles->isVisible()
            && pDlg->m_pBtnResetCommon->isVisible());
    // Frame: no minimise or maximise; close, OK, Cancel and Apply stay.
    QVERIFY(!pDlg->m_pBtnMinimize->isVisible() && !pDlg->m_pBtnMaximize->isVisible());
    QVERIFY(pDlg->m_pBtnExit->isVisible() && pDlg->m_pBtnOK->isVisible() && pDlg->m_pBtnCancel->isVisible()
            && pDlg->m_pBtnApply->isVisible());
    QCOMPARE(pDlg->m_pBtnCommonConfig->toolTip(), QString("General"));
    QCOMPARE(pDlg->m_pBtnCapPic->toolTip(), QString("Capture"));
    QCOMPARE(pDlg->m_pBtnHotKeys->toolTip(), QString("HotKey"));
    QCOMPARE(pDlg->m_pLabelTopMode->text(), QString("Stick on Top :"));
    // Exclusive top-mode choice.
    QVERIFY(pDlg->m_pBtnGroupTopMode->exclusive());
    // The group has to hold all three buttons, since exclusiveness applies only among its members.
    QCOMPARE(pDlg->m_pBtnGroupTopMode->buttons().size(), 3);
    QVERIFY(pDlg->UnInit());
}

void TstPlayerSetDlg::pagesSwitch()
{
    auto pDlg = NewDialog();
    pDlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(pDlg.get()));
    // General comes last because it is the page shown at the start: clicking it first would change
    // nothing. It also leaves the dialog on General, which the checks on the hidden options after
    // the loop need.
    const struct
    {
        CSkinButton* pButton;
        QWidget* pPage;
    } aPages[] = {{pDlg->m_pBtnCapPic, pDlg->m_pCapPicPage},
                  {pDlg->m_pBtnHotKeys, pDlg->m_pHotKeysPage},
                  {pDlg->m_pBtnCommonConfig, pDlg->m_pCommonConfigPage}};
    for (const auto& page : aPages) {
        QTest::mouseClick(page.pButton, Qt::LeftButton);
        // Compares all three pairs after each click, so a page or button left on from the click
        // before is caught as well as one that fails to come on.
        for (const auto& other : aPages) {
            QCOMPARE(other.pPage->isVisible(), other.pPage == page.pPage);
            QCOMPARE(other.pButton->IsSelected(), other.pButton == page.pButton);
        }
    }
    // The hidden options stay hidden whenever the General page comes back.
    QVERIFY(!pDlg->m_pCheckExitSavePlayProgress->isVisible());
    QVERIFY(!pDlg->m_pCheckAutoAddSimilarFiles->isVisible());
    QVERIFY(!pDlg->m_pCheckAutoShowGuide->isVisible());
    // A page number outside the known ones is answered with 0 and the current page stays; the next
    // line confirms it.
    QCOMPARE(pDlg->ShowPage(7), 0);
    QVERIFY(pDlg->m_pCommonConfigPage->isVisible());
    // The dialog opens again on the page shown last.
    pDlg->ShowPage(2);
    // Hiding and showing again without ShowPage in between tests that the page choice belongs to
    // the dialog and is not reset by a show.
    pDlg->hide();
    pDlg->show();
    QVERIFY(pDlg->m_pCapPicPage->isVisible());
}

void TstPlayerSetDlg::hotKeyPageScrolls()
{
    auto pDlg = NewDialog();
    pDlg->show();
    pDlg->ShowPage(3);
    QVERIFY(QTest::qWaitForWindowExposed(pDlg.get()));
    QScrollArea* pPage = pDlg->m_pHotKeysPage;
    QCOMPARE(pPage->height(), 320);
    QCOMPARE(pPage->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // With horizontal scrolling off, a field wider than the viewport would be cut with no way to
    // reach the rest, which is why the widths are checked at the end.
    QCOMPARE(pPage->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QVERIFY(pPage->verticalScrollBar()->isVisible());
    QVERIFY(!pPage->horizontalScrollBar()->isVisible());
    // A scroll bar's range is the content height less the visible height, and the container is 350
    // high. The viewport cannot be taller than the page's 320, so at least 350 - 320 = 30 remains
    // to scroll.
    QCOMPARE(pPage->verticalScrollBar()->maximum(), 350 - pPage->viewport()->height());
    QVERIFY(pPage->verticalScrollBar()->maximum() >= 30);
    // Every field fits beside the scroll bar: nothing is cut off on the right.
    for (CHotKeyEdit* pField : pDlg->m_pHotKeysContainer->findChildren<CHotKeyEdit*>())
        QVERIFY2(pField->geometry().right() < pPage->viewport()->width() + 2, qPrintable(pField->objectName()));
}

void TstPlayerSetDlg::loadsAndSavesRecord()
{
    auto pDlg = NewDialog();
    const PlayerSetDlgCfg cfg = SampleRecord();
    QVERIFY(pDlg->SetPlayerSetting(&cfg));
    QCOMPARE(CheckedTop(pDlg.get()), QString("always"));
    // This box is the one option that is off in the sample while the three below are on, so two
    // controls wired the wrong way round would be noticed.
    QVERIFY(!pDlg->m_pCheckExitSavePlaylistFiles->isChecked());
    QVERIFY(pDlg->m_pCheckExitSavePlayProgress->isChecked());
    QVERIFY(pDlg->m_pCheckAutoAddSimilarFiles->isChecked());
    QVERIFY(pDlg->m_pCheckAutoShowGuide->isChecked());
    QCOMPARE(pDlg->m_pComboCapSaveType->currentText(), QString("BMP"));
    QCOMPARE(pDlg->m_pEditCapSaveFolder->text(), QString("/srv/captures/"));
    QCOMPARE(pDlg->m_pComboConCapMode->currentText(), QString("By frame index"));
    QCOMPARE(pDlg->m_pLabelConCapUnit->text(), QString("Frame"));
    // The spin boxes work in doubles while the record holds ints, hence the 37.0.
    QCOMPARE(pDlg->m_pSpinConCapGap->value(), 37.0);
    QCOMPARE(pDlg->m_pSpinConCapMaxNum->value(), 150.0);
    // Each field shows its own entry of the record.
    for (const auto& row : CPlayerSetDlg::s_aHotKeyRows) {
        // Each row pairs a pointer to a dialog member with a pointer to a HotKeysCfg member, so
        // the loop reads the widget and its code through the same table the dialog offers.
        CHotKeyEdit* pField = pDlg.get()->*row.pField;
        QCOMPARE(pField->GetKey(), cfg.stHotKeysCfg.*row.pCode);
        QCOMPARE(LineEditOf(pField)->text(), QKeySequence(cfg.stHotKeysCfg.*row.pCode).toString());
        QCOMPARE(pField->objectName(), QString(row.pszFieldName));
    }
    // Named directly, without the table. The loop takes field and code from the same row, so a row
    // that paired them wrongly could still agree with itself; these two checks would not.
    QCOMPARE(pDlg->m_pHotKey_Exit->GetKey(), int(Qt::ALT) + Qt::Key_A + 16);
    QCOMPARE(pDlg->m_pHotKey_RepeatAB->GetKey(), int(Qt::ALT) + Qt::Key_A + 17);

    // Applied unchanged, the record comes back whole.
    QVERIFY(pDlg->On_Apply());
    // No owner is connected in this test. On_Apply moves the controls into the dialog's own
    // record, and GetPlayerSetting copies that out into a fresh one.
    PlayerSetDlgCfg back;
    QVERIFY(pDlg->GetPlayerSetting(&back));
    QCOMPARE(back.nTopMode, cfg.nTopMode);
    QCOMPARE(back.bExitKeepPlaylistFiles, cfg.bExitKeepPlaylistFiles);
    QCOMPARE(back.bKeepPlayProgress, cfg.bKeepPlayProgress);
    QCOMPARE(back.bAutoAddSimilarFileName, cfg.bAutoAddSimilarFileName);
    QCOMPARE(back.bAutoShowGuide, cfg.bAutoShowGuide);
    QCOMPARE(back.stCapPicCfg.strCapPicFolder, cfg.stCapPicCfg.strCapPicFolder);
    QCOMPARE(back.stCapPicCfg.nCapPicSaveType, cfg.stCapPicCfg.nCapPicSaveType);
    QCOMPARE(back.stCapPicCfg.nConCapPicMode, cfg.stCapPicCfg.nConCapPicMode);
    QCOMPARE(back.stCapPicCfg.nConCapPicGap, 37);
    QCOMPARE(back.stCapPicCfg.nMaxConCapPicNum, 150);
    // Comparing the lists covers all eighteen codes at once, and the sample's keys are unlike the
    // defaults, so a record left at its defaults would fail.
    QCOMPARE(Codes(back.stHotKeysCfg), Codes(cfg.stHotKeysCfg));
}

// The first five columns go into the record, the next four are what the controls show, and the
// last three are what Apply stores. Gap and count have no stored column because the stored value
// equals the shown one.
void TstPlayerSetDlg::recordValuesHeldToControls_data()
{
    QTest::addColumn<int>("topMode");
    QTest::addColumn<int>("saveType");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("gap");
    QTest::addColumn<int>("maxNum");
    QTest::addColumn<QString>("shownTop");
    QTest::addColumn<QString>("shownType");
    QTest::addColumn<int>("shownGap");
    QTest::addColumn<int>("shownMax");
    QTest::addColumn<int>("storedTop");
    QTest::addColumn<int>("storedType");
    QTest::addColumn<int>("storedMode");
    QTest::newRow("plain") << 1 << 1 << 0 << 5 << 100 << "play" << "JPEG" << 5 << 100 << 1 << 1 << 0;
    // An unknown top mode falls back to "never", stored as 0, whether it is too large or negative
    // as in the next row.
    QTest::newRow("unknown top mode") << 5 << 0 << 0 << 1 << 100 << "never" << "BMP" << 1 << 100 << 0 << 0 << 0;
    QTest::newRow("negative top mode") << -1 << 0 << 0 << 1 << 100 << "never" << "BMP" << 1 << 100 << 0 << 0 << 0;
    // Unlike the top mode, the save type and the capture mode go to their second entry when
    // unknown: type 7 is shown as JPEG and stored as 1, and mode 3 is stored as 1.
    QTest::newRow("unknown type and mode") << 0 << 7 << 3 << 1 << 100 << "never" << "JPEG" << 1 << 100 << 0 << 1 << 1;
    // The gap is held to 1 through 100, so 500 becomes 100 here and 0 becomes 1 in the next row.
    QTest::newRow("gap above the box") << 0 << 0 << 0 << 500 << 100 << "never" << "BMP" << 100 << 100 << 0 << 0 << 0;
    QTest::newRow("gap 0") << 0 << 0 << 0 << 0 << 100 << "never" << "BMP" << 1 << 100 << 0 << 0 << 0;
    QTest::newRow("count 0") << 0 << 0 << 0 << 1 << 0 << "never" << "BMP" << 1 << 1 << 0 << 0 << 0;
    // The count is held to 1 through 200, so 999 becomes 200 and the 0 in the row above becomes 1.
    QTest::newRow("count 999") << 0 << 0 << 0 << 1 << 999 << "never" << "BMP" << 1 << 200 << 0 << 0 << 0;
}

// Values the controls cannot show are held to them, and Apply writes the held value back.
void TstPlayerSetDlg::recordValuesHeldToControls()
{
    QFETCH(int, topMode);
    QFETCH(int, saveType);
    QFETCH(int, mode);
    QFETCH(int, gap);
    QFETCH(int, maxNum);
    QFETCH(QString, shownTop);
    QFETCH(QString, shownType);
    QFETCH(int, shownGap);
    QFETCH(int, shownMax);
    QFETCH(int, storedTop);
    QFETCH(int, storedType);
    QFETCH(int, storedMode);
    auto pDlg = NewDialog();
    PlayerSetDlgCfg cfg;
    cfg.nTopMode = topMode;
    cfg.stCapPicCfg.nCapPicSaveType = saveType;
    cfg.stCapPicCfg.nConCapPicMode = mode;
    cfg.stCapPicCfg.nConCapPicGap = gap;
    cfg.stCapPicCfg.nMaxConCapPicNum = maxNum;
    QVERIFY(pDlg->SetPlayerSetting(&cfg));
    QCOMPARE(CheckedTop(pDlg.get()), shownTop);
    QCOMPARE(pDlg->m_pComboCapSaveType->currentText(), shownType);
    // Compares the text, not the value, so it also proves that no decimals are shown: a gap of 100
    // has to read "100".
    QCOMPARE(pDlg->m_pSpinConCapGap->text(), QString::number(shownGap));
    QCOMPARE(pDlg->m_pSpinConCapMaxNum->text(), QString::number(shownMax));
    PlayerSetDlgCfg read;
    int nApplies = 0;
    ReadBackOnApply(pDlg.get(), &read, &nApplies);
    // The dialog is not on the screen here; QTest delivers the click to the button itself.
    QTest::mouseClick(pDlg->m_pBtnApply, Qt::LeftButton);
    QCOMPARE(nApplies, 1);
    QCOMPARE(read.nTopMode, storedTop);
    QCOMPARE(read.stCapPicCfg.nCapPicSaveType, storedType);
    QCOMPARE(read.stCapPicCfg.nConCapPicMode, storedMode);
    // The shown value is expected again, since the original out-of-range number must not reach the
    // owner.
    QCOMPARE(read.stCapPicCfg.nConCapPicGap, shownGap);
    QCOMPARE(read.stCapPicCfg.nMaxConCapPicNum, shownMax);
}

// Every control of every page reaches the record through Apply, which leaves the dialog open.
void TstPlayerSetDlg::applyWritesControls()
{
    auto pDlg = NewDialog();
    PlayerSetDlgCfg cfg;
    QVERIFY(pDlg->SetPlayerSetting(&cfg));
    pDlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(pDlg.get()));
    PlayerSetDlgCfg read;
    int nApplies = 0;
    // Connected after the record is loaded and before the first click, so the counter sees every
    // Apply of this test.
    ReadBackOnApply(pDlg.get(), &read, &nApplies);

    QTest::mouseClick(pDlg->m_pRadioPlayTop, Qt::LeftButton);
    // A click toggles the box, so the true expected later depends on a default record starting
    // with this option off.
    QTest::mouseClick(pDlg->m_pCheckExitSavePlaylistFiles, Qt::LeftButton);
    pDlg->m_pCheckExitSavePlayProgress->setChecked(true);   // hidden: changed only by a record or Restore
    pDlg->ShowPage(2);
    pDlg->m_pComboCapSaveType->setCurrentIndex(1);
    pDlg->m_pComboConCapMode->setCurrentIndex(1);
    // Selects the old number so that the typed digits replace it instead of being added to it.
    pDlg->m_pSpinConCapGap->selectAll();
    QTest::keyClicks(pDlg->m_pSpinConCapGap, "12");
    // One step up turns the typed 12 into 13, so the expected 13 proves both that the typing was
    // taken and that the arrow steps by one from it.
    QTest::keyClick(pDlg->m_pSpinConCapGap, Qt::Key_Up);
    pDlg->m_pSpinConCapMaxNum->selectAll();
    // Just below the limit of 200, so the value is stored as typed.
    QTest::keyClicks(pDlg->m_pSpinConCapMaxNum, "199");
    // Replaces the cancelling function from NewDialog. The folder has no trailing separator, and
    // the record is expected to hold it exactly as chosen.
    pDlg->m_fnBrowseDirectory = [](QWidget*, QString, QString) { return QStringLiteral("/media/usb/shots"); };
    QTest::mouseClick(pDlg->m_pBtnCapSaveFolder, Qt::LeftButton);
    QTest::mouseClick(pDlg->m_pBtnApply, Qt::LeftButton);

    QCOMPARE(nApplies, 1);
    QVERIFY(pDlg->isVisible());
    // QCOMPARE needs both sides to have the same type, so the enumerator is cast to the int the
    // record holds.
    QCOMPARE(read.nTopMode, int(TOP_MODE_PLAYING));
    QVERIFY(read.bExitKeepPlaylistFiles);
    QVERIFY(read.bKeepPlayProgress);
    // No control for this option was touched, so it has to keep its default.
    QVERIFY(!read.bAutoAddSimilarFileName);
    QCOMPARE(read.stCapPicCfg.nCapPicSaveType, int(CAP_PIC_SAVE_JPEG));
    QCOMPARE(read.stCapPicCfg.nConCapPicMode, int(CON_CAP_BY_FRAME));
    QCOMPARE(read.stCapPicCfg.nConCapPicGap, 13);
    QCOMPARE(read.stCapPicCfg.nMaxConCapPicNum, 199);
    QCOMPARE(read.stCapPicCfg.strCapPicFolder, QString("/media/usb/shots"));

    // A second Apply applies the controls as they are then.
    QTest::mouseClick(pDlg->m_pRadioAlwaysTop, Qt::LeftButton);
    QTest::mouseClick(pDlg->m_pBtnApply, Qt::LeftButton);
    QCOMPARE(nApplies, 2);
    QCOMPARE(read.nTopMode, int(TOP_MODE_ALWAYS));
}

void TstPlayerSetDlg::okAppliesAndCloses()
{
    auto pDlg = NewDialog();
    PlayerSetDlgCfg cfg;
    QVERIFY(pDlg->SetPlayerSetting(&cfg));
    PlayerSetDlgCfg read;
    int nApplies = 0;
    bool bOpenWhenApplied = false;
    // Connects its own slot in place of ReadBackOnApply because it also notes whether the dialog
    // is still visible at the moment of the signal.
    connect(pDlg.get(), &CPlayerSetDlg::ApplyPlayerSetting, [&]() {
        ++nApplies;
        bOpenWhenApplied = pDlg->isVisible();
        return pDlg->GetPlayerSetting(&read);
    });
    // Has to be set up before exec, which does not return until the dialog closes; the clicks run
    // from inside the modal loop.
    WhenModal([&](QWidget*) {
        QTest::mouseClick(pDlg->m_pRadioAlwaysTop, Qt::LeftButton);
        QTest::mouseClick(pDlg->m_pBtnOK, Qt::LeftButton);
    });
    // 1 is QDialog::Accepted, the result the owner sees after OK.
    QCOMPARE(pDlg->exec(), 1);
    QCOMPARE(nApplies, 1);
    // Fixes the order: OK applies first and closes afterwards, so the owner reads the controls
    // while the dialog is still open.
    QVERIFY(bOpenWhenApplied);
    QCOMPARE(read.nTopMode, int(TOP_MODE_ALWAYS));
}

void TstPlayerSetDlg::cancelAppliesNothing()
{
    auto pDlg = NewDialog();
    const PlayerSetDlgCfg cfg = SampleRecord();
    QVERIFY(pDlg->SetPlayerSetting(&cfg));
    PlayerSetDlgCfg read;
    int nApplies = 0;
    ReadBackOnApply(pDlg.get(), &read, &nApplies);
    WhenModal([&](QWidget*) {
        // Changes one control on each of two pages, so that Cancel is tested on more than the page
        // it was pressed on.
        QTest::mouseClick(pDlg->m_pRadioNeverTop, Qt::LeftButton);
        pDlg->ShowPage(2);
        pDlg->m_pComboCapSaveType->setCurrentIndex(1);
        QTest::mouseClick(pDlg->m_pBtnCancel, Qt::LeftButton);
    });
    // 0 is QDialog::Rejected.
    QCOMPARE(pDlg->exec(), 0);
    QCOMPARE(nApplies, 0);
    PlayerSetDlgCfg after;
    // Reads the dialog's own record, which still holds the loaded values because edits to these
    // controls reach it only through Apply.
    QVERIFY(pDlg->GetPlayerSetting(&after));
    QCOMPARE(after.nTopMode, cfg.nTopMode);
    QCOMPARE(after.stCapPicCfg.nCapPicSaveType, cfg.stCapPicCfg.nCapPicSaveType);
    // The next showing starts from the owner's record again.
    QVERIFY(pDlg->SetPlayerSetting(&cfg));
    // The cancelled run had set "never" and JPEG, so finding the sample's values again shows that
    // loading a record overwrites leftovers in the controls.
    QCOMPARE(CheckedTop(pDlg.get()), QString("always"));
    QCOMPARE(pDlg->m_pComboCapSaveType->currentText(), QString("BMP"));
}

void TstPlayerSetDlg::applyThenCancelKeepsApplied()
{
    auto pDlg = NewDialog();
    PlayerSetDlgCfg cfg;
    QVERIFY(pDlg->SetPlayerSetting(&cfg));
    PlayerSetDlgCfg read;
    int nApplies = 0;
    ReadBackOnApply(pDlg.get(), &read, &nApplies);
    WhenModal([&](QWidget*) {
        // Two changes with Apply between them: the first has to survive Cancel and the second has
        // to be lost.
        QTest::mouseClick(pDlg->m_pRadioPlayTop, Qt::LeftButton);
        QTest::mouseClick(pDlg->m_pBtnApply, Qt::LeftButton);
        QTest::mouseClick(pDlg->m_pRadioAlwaysTop, Qt::LeftButton);
        QTest::mouseClick(pDlg->m_pBtnCancel, Qt::LeftButton);
    });
    // The result is still rejected although Apply ran, so an owner cannot use it to learn whether
    // settings changed; only the signal tells.
    QCOMPARE(pDlg->exec(), 0);
    QCOMPARE(nApplies, 1);
    QCOMPARE(read.nTopMode, int(TOP_MODE_PLAYING));
    PlayerSetDlgCfg after;
    QVERIFY(pDlg->GetPlayerSetting(&after));
    // The dialog's record agrees with what the owner read: "play" was applied and the later
    // "always" was dropped.
    QCOMPARE(after.nTopMode, int(TOP_MODE_PLAYING));
}

void TstPlayerSetDlg::escapeClosesRejected()
{
    auto pDlg = NewDialog();
    int nApplies = 0;
    PlayerSetDlgCfg read;
    ReadBackOnApply(pDlg.get(), &read, &nApplies);
    // The key goes to the modal widget handed to the callback, as a user's key would without first
    // picking a control.
    WhenModal([&](QWidget* pModal) { QTest::keyClick(pModal, Qt::Key_Escape); });
    QCOMPARE(pDlg->exec(), 0);
    // The same dialog is run a second time, this time closed by the title button, so both ways out
    // are held to the same result.
    WhenModal([&](QWidget*) { QTest::mouseClick(pDlg->m_pBtnExit, Qt::LeftButton); });
    QCOMPARE(pDlg->exec(), 0);
    // Counts both runs, since the connection made at the top stays in place.
    QCOMPARE(nApplies, 0);
}

// The expected code is the key plus its modifier bits. None of the three combinations is a default
// of any field, so the conflict check lets them through.
void TstPlayerSetDlg::hotKeyCapture_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    // Ctrl is 0x04000000, Alt is 0x08000000 and P is 0x50, so the stored code is 0x0C000050.
    QTest::newRow("Ctrl+Alt+P") << int(Qt::Key_P) << int(Qt::ControlModifier | Qt::AltModifier)
                                << 0x04000000 + 0x08000000 + int(Qt::Key_P) << "Ctrl+Alt+P";
    QTest::newRow("Shift+F5") << int(Qt::Key_F5) << int(Qt::ShiftModifier) << 0x02000000 + int(Qt::Key_F5)
                              << "Shift+F5";
    // A key without modifiers is accepted as it is, and its code is just the key.
    QTest::newRow("plain Home") << int(Qt::Key_Home) << int(Qt::NoModifier) << int(Qt::Key_Home) << "Home";
}

// A key typed into a field is committed there and reaches GetPlayerSetting without Apply.
void TstPlayerSetDlg::hotKeyCapture()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, code);
    QFETCH(QString, text);
    auto pDlg = NewDialog();
    PlayerSetDlgCfg cfg;
    QVERIFY(ShowRecordOnPage(pDlg.get(), cfg, 3));
    TypeKey(pDlg->m_pHotKey_CapPic, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(pDlg->m_pHotKey_CapPic->GetKey(), code);
    QCOMPARE(LineEditOf(pDlg->m_pHotKey_CapPic)->text(), text);
    PlayerSetDlgCfg read;
    QVERIFY(pDlg->GetPlayerSetting(&read));
    // Hot keys are written to the dialog's record as they are typed, unlike the options of the
    // other pages, which wait for Apply.
    QCOMPARE(read.stHotKeysCfg.nCapPic, code);
    // The other seventeen keep theirs.
    QVector<int> codes = Codes(read.stHotKeysCfg);
    QVector<int> expected = Codes(HotKeysCfg());
    // Index 14 is nCapPic in the order of Codes. Taking the defaults and changing this one entry
    // makes the comparison cover the other seventeen too.
    expected[14] = code;
    QCOMPARE(codes, expected);
}

// The combination another field holds is refused with a tooltip; the other field is untouched.
void TstPlayerSetDlg::hotKeyConflict()
{
    auto pDlg = NewDialog();
    PlayerSetDlgCfg cfg;
    QVERIFY(ShowRecordOnPage(pDlg.get(), cfg, 3));
    // The field announces the new combination even when it is then refused, so the spy shows that
    // the attempt was made and not simply ignored.
    QSignalSpy spy(pDlg->m_pHotKey_Stop, &CHotKeyEdit::Sig_NewHotKey);
    TypeKey(pDlg->m_pHotKey_Stop, Qt::Key_O, Qt::ControlModifier);   // Open File's Ctrl+O
    QCOMPARE(spy.size(), 1);
    // The second argument of the signal is the code tried: Ctrl 0x04000000 plus O 0x4F.
    QCOMPARE(spy.at(0).at(1).toInt(), 0x0400004F);
    // Still the default Ctrl+S. Both getters and the text are checked, so the refused combination
    // must not linger in any of them.
    QCOMPARE(pDlg->m_pHotKey_Stop->GetKey(), 0x04000053);
    QCOMPARE(pDlg->m_pHotKey_Stop->GetCurKey(), 0x04000053);
    QCOMPARE(LineEditOf(pDlg->m_pHotKey_Stop)->text(), QKeySequence(0x04000053).toString());
    QCOMPARE(pDlg->m_pHotKey_OpenFiles->GetKey(), 0x0400004F);
    // The tooltip may appear only after events have been processed, so this polls for up to a
    // second instead of looking once.
    QTRY_COMPARE_WITH_TIMEOUT(QToolTip::text(), QString("Hotkey conflicted."), 1000);
    PlayerSetDlgCfg read;
    QVERIFY(pDlg->GetPlayerSetting(&read));
    // The refusal must leave the dialog's record alone as well as the fields, since typed hot keys
    // go there without Apply.
    QCOMPARE(Codes(read.stHotKeysCfg), Codes(HotKeysCfg()));
    // A free combination in the same field goes through.
    TypeKey(pDlg->m_pHotKey_Stop, Qt::Key_Q, Qt::ControlModifier);
    // Shows that a refusal does not block the field for later input.
    QCOMPARE(pDlg->m_pHotKey_Stop->GetKey(), int(Qt::CTRL) + Qt::Key_Q);
}

void TstPlayerSetDlg::emptiedHotKeyNeverConflicts()
{
    auto pDlg = NewDialog();
    PlayerSetDlgCfg cfg;
    QVERIFY(ShowRecordOnPage(pDlg.get(), cfg, 3));
    // Backspace without modifiers clears the field and is not taken as a hot key.
    TypeKey(pDlg->m_pHotKey_OpenFiles, Qt::Key_Backspace, Qt::NoModifier);
    // Code 0 means that no key is set.
    QCOMPARE(pDlg->m_pHotKey_OpenFiles->GetKey(), 0);
    QVERIFY(LineEditOf(pDlg->m_pHotKey_OpenFiles)->text().isEmpty());
    TypeKey(pDlg->m_pHotKey_Stop, Qt::Key_O, Qt::ControlModifier);
    // Ctrl+O was refused for this field while Open File held it; once that field is empty the
    // combination is free. The record below has to show both the 0 and the moved code.
    QCOMPARE(pDlg->m_pHotKey_Stop->GetKey(), 0x0400004F);
    PlayerSetDlgCfg read;
    QVERIFY(pDlg->GetPlayerSetting(&read));
    QCOMPARE(read.stHotKeysCfg.nOpenFiles, 0);
    QCOMPARE(read.stHotKeysCfg.nStop, 0x0400004F);
}

// Restore on the General page turns the options from the record off (the playlist one on), and
// only Apply passes that on.
void TstPlayerSetDlg::resetCommon()
{
    auto pDlg = NewDialog();
    // All five options of the sample differ from what Restore sets, so each check below sees a
    // real change.
    const PlayerSetDlgCfg cfg = SampleRecord();
    QVERIFY(pDlg->SetPlayerSetting(&cfg));
    pDlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(pDlg.get()));
    PlayerSetDlgCfg read;
    int nApplies = 0;
    ReadBackOnApply(pDlg.get(), &read, &nApplies);
    QTest::mouseClick(pDlg->m_pBtnResetCommon, Qt::LeftButton);
    // Restore changes only the controls and must not signal the owner.
    QCOMPARE(nApplies, 0);
    QCOMPARE(CheckedTop(pDlg.get()), QString("never"));
    QVERIFY(pDlg->m_pCheckExitSavePlaylistFiles->isChecked());
    QVERIFY(!pDlg->m_pCheckExitSavePlayProgress->isChecked());
    QVERIFY(!pDlg->m_pCheckAutoAddSimilarFiles->isChecked());
    QVERIFY(!pDlg->m_pCheckAutoShowGuide->isChecked());
    // Other pages untouched.
    QCOMPARE(pDlg->m_pComboCapSaveType->currentText(), QString("BMP"));
    QCOMPARE(pDlg->m_pHotKey_Stop->GetKey(), cfg.stHotKeysCfg.nStop);
    PlayerSetDlgCfg before;
    QVERIFY(pDlg->GetPlayerSetting(&before));
    // The dialog's record still has the loaded value although the box is already off, which shows
    // that Restore alone does not write it.
    QVERIFY(before.bKeepPlayProgress);
    QTest::mouseClick(pDlg->m_pBtnApply, Qt::LeftButton);
    QCOMPARE(read.nTopMode, int(TOP_MODE_NEVER));
    QVERIFY(read.bExitKeepPlaylistFiles);
    QVERIFY(!read.bKeepPlayProgress);
    QVERIFY(!read.bAutoAddSimilarFileName);
    QVERIFY(!read.bAutoShowGuide);
}

// Restore on the Capture page: JPEG, the configuration folder's "Screenshot", by time, 1 and 100;
// not the record constructor's BMP and root folder.
void TstPlayerSetDlg::resetCapPic()
{
    auto pDlg = NewDialog();
    // The sample has BMP, by frame, 37 and 150, all unlike the restored values.
    const PlayerSetDlgCfg cfg = SampleRecord();
    QVERIFY(ShowRecordOnPage(pDlg.get(), cfg, 2));
    QTest::mouseClick(pDlg->m_pBtnResetCapPic, Qt::LeftButton);
    QCOMPARE(pDlg->m_pComboCapSaveType->currentText(), QString("JPEG"));
    QCOMPARE(pDlg->m_pComboConCapMode->currentIndex(), 0);
    QCOMPARE(pDlg->m_pLabelConCapUnit->text(), QString("Second"));
    QCOMPARE(pDlg->m_pSpinConCapGap->value(), 1.0);
    QCOMPARE(pDlg->m_pSpinConCapMaxNum->value(), 100.0);
    const QString strFolder = pDlg->m_pEditCapSaveFolder->text();
    // The folder is shown with native separators and ends with one.
    QCOMPARE(strFolder, QDir::toNativeSeparators(CConfigLocation::ConfigFolder() + "/Screenshot/"));
    // A folder the user can create: its parent, the configuration folder, is writable.
    QVERIFY(QFileInfo(CConfigLocation::ConfigFolder()).isWritable());
    // Other pages untouched, and nothing applied yet.
    QCOMPARE(CheckedTop(pDlg.get()), QString("always"));
    PlayerSetDlgCfg read;
    QVERIFY(pDlg->GetPlayerSetting(&read));
    QCOMPARE(read.stCapPicCfg.strCapPicFolder, cfg.stCapPicCfg.strCapPicFolder);
    // The stored gap is still 37 while the spin box already shows 1; On_Apply below moves it
    // across.
    QCOMPARE(read.stCapPicCfg.nConCapPicGap, 37);
    QVERIFY(pDlg->On_Apply());
    QVERIFY(pDlg->GetPlayerSetting(&read));
    QCOMPARE(read.stCapPicCfg.strCapPicFolder, strFolder);
    QCOMPARE(read.stCapPicCfg.nCapPicSaveType, int(CAP_PIC_SAVE_JPEG));
    QCOMPARE(read.stCapPicCfg.nConCapPicMode, int(CON_CAP_BY_TIME));
    QCOMPARE(read.stCapPicCfg.nConCapPicGap, 1);
    QCOMPARE(read.stCapPicCfg.nMaxConCapPicNum, 100);
}

// As on an installed system, where the program's folder is not the user's to write: Restore
// offers the user's configuration folder instead.
void TstPlayerSetDlg::resetCapPicProgramFolderReadOnly()
{
    QTemporaryDir dirConfig;
    QVERIFY(dirConfig.isValid());
    // A temporary folder belongs to its owner alone by default. Others get full access too,
    // because the child is meant to run as an unprivileged user who has to create the capture
    // folder in it.
    QVERIFY(QFile::setPermissions(dirConfig.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                        | QFileDevice::ReadOther | QFileDevice::WriteOther
                                                        | QFileDevice::ExeOther));
    const QString strProgramFolder = QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
    // The function answers with a number instead of using test macros, and the parent turns it
    // into a result: 10 skips the test, 1 means the program's folder was offered, 2 means some
    // other wrong folder, 3 means the folder could not be created, and 0 is success.
    const int nCode = RunInChild([&]() {
        // Set before the dialog is built, so that this folder and not the one from initTestCase is
        // the base of the expected path.
        qputenv("XDG_CONFIG_HOME", dirConfig.path().toLocal8Bit());
        if (QFileInfo(strProgramFolder).isWritable())
            return 10;   // not an installed layout: the program folder is writable
        auto pDlg = NewDialog();
        pDlg->On_ResetCapPic();
        const QString strFolder = pDlg->m_pEditCapSaveFolder->text();
        if (strFolder.startsWith(strProgramFolder))
            return 1;
        if (strFolder != QDir::toNativeSeparators(dirConfig.path() + "/Zentravo/Screenshot/"))
            return 2;
        // Creating the folder is the real proof that the user can write there, beyond the path
        // merely looking right.
        return QDir().mkpath(strFolder) ? 0 : 3;
    });
    // With a writable program folder the installed layout cannot be reproduced, so the test is
    // skipped and not counted as a failure.
    if (nCode == 10)
        QSKIP("the program folder is writable for the unprivileged user too");
    QCOMPARE(nCode, 0);
}

void TstPlayerSetDlg::resetHotKeys()
{
    auto pDlg = NewDialog();
    const PlayerSetDlgCfg cfg = SampleRecord();
    QVERIFY(ShowRecordOnPage(pDlg.get(), cfg, 3));
    QTest::mouseClick(pDlg->m_pBtnResetHotKeys, Qt::LeftButton);
    PlayerSetDlgCfg read;
    // Read without Apply: restored hot keys go straight into the dialog's record like typed ones,
    // while the Restore buttons of the other two pages wait for Apply.
    QVERIFY(pDlg->GetPlayerSetting(&read));
    // Written as literals in the order of Codes, not taken from HotKeysCfg, so a change to the
    // defaults themselves would be noticed. The eighth entry, for nFast, is Ctrl 0x04000000 plus
    // Right 0x01000014, which gives 0x05000014 and the text "Ctrl+Right" checked below.
    const QVector<int> defaults = {0x0400004F, 0x04000044, 0x04000055, 0x00000020, 0x04000053, 0x01000014,
                                   0x01000012, 0x05000014, 0x05000012, 0x04000052, 0x01000013, 0x01000015,
                                   0x0400004B, 0x0400004A, 0x0100003A, 0x04000046, 0x04000057, 0x04000043};
    QCOMPARE(Codes(read.stHotKeysCfg), defaults);
    QCOMPARE(LineEditOf(pDlg->m_pHotKey_Fast)->text(), QString("Ctrl+Right"));
    QCOMPARE(LineEditOf(pDlg->m_pHotKey_CapPic)->text(), QString("F11"));
    // Other pages untouched.
    QCOMPARE(CheckedTop(pDlg.get()), QString("always"));
    QCOMPARE(pDlg->m_pEditCapSaveFolder->text(), QString("/srv/captures/"));
}

void TstPlayerSetDlg::unitFollowsMode()
{
    auto pDlg = NewDialog();
    PlayerSetDlgCfg cfg;
    // Neither the restored gap of 1 nor a limit of the box, so a mode change that touched the gap
    // would show.
    cfg.stCapPicCfg.nConCapPicGap = 9;
    QVERIFY(ShowRecordOnPage(pDlg.get(), cfg, 2));
    QCOMPARE(pDlg->m_pLabelConCapUnit->text(), QString("Second"));
    pDlg->m_pComboConCapMode->setFocus();
    // Arrow keys drive the list as a user does, so the unit label has to follow through the
    // dialog's own connection and not through a direct call.
    QTest::keyClick(pDlg->m_pComboConCapMode, Qt::Key_Down);
    QCOMPARE(pDlg->m_pComboConCapMode->currentIndex(), 1);
    QCOMPARE(pDlg->m_pLabelConCapUnit->text(), QString("Frame"));
    QTest::keyClick(pDlg->m_pComboConCapMode, Qt::Key_Up);
    QCOMPARE(pDlg->m_pLabelConCapUnit->text(), QString("Second"));
    QCOMPARE(pDlg->m_pSpinConCapGap->value(), 9.0);
    // A combo box reports index -1 when nothing is selected. The handler has to accept it and keep
    // the unit "Second".
    QVERIFY(pDlg->On_ConCapModeChanged(-1));
    QCOMPARE(pDlg->m_pLabelConCapUnit->text(), QString("Second"));
}

// The chooser gets the dialog and "Open Directory"; a cancelled choice changes nothing.
void TstPlayerSetDlg::browseFolder()
{
    auto pDlg = NewDialog();
    PlayerSetDlgCfg cfg;
    cfg.stCapPicCfg.strCapPicFolder = "/old/place/";
    QVERIFY(pDlg->SetPlayerSetting(&cfg));
    // These locals are captured by reference, so the function can report what it was given, and
    // its answer can be changed between calls without installing it again.
    QWidget* pSeenParent = nullptr;
    QString strSeenTitle;
    QString strAnswer;
    pDlg->m_fnBrowseDirectory = [&](QWidget* pParent, QString strTitle, QString) {
        pSeenParent = pParent;
        strSeenTitle = strTitle;
        return strAnswer;
    };
    // The answer is still empty here, which counts as cancelled: the call returns false and the
    // old folder stays.
    QVERIFY(!pDlg->On_BrowserCapPicFolder());
    // The cast gives both sides the same pointer type, which QCOMPARE requires.
    QCOMPARE(pSeenParent, static_cast<QWidget*>(pDlg.get()));
    QCOMPARE(strSeenTitle, QString("Open Directory"));
    QCOMPARE(pDlg->m_pEditCapSaveFolder->text(), QString("/old/place/"));
    strAnswer = "/new/place";
    QVERIFY(pDlg->On_BrowserCapPicFolder());
    QCOMPARE(pDlg->m_pEditCapSaveFolder->text(), QString("/new/place"));
    // The folder field only shows; it is read-only and has no context menu.
    QVERIFY(pDlg->m_pEditCapSaveFolder->isReadOnly());
    QCOMPARE(pDlg->m_pEditCapSaveFolder->contextMenuPolicy(), Qt::NoContextMenu);
}

void TstPlayerSetDlg::languageSwitch()
{
    auto pDlg = NewDialog();
    PlayerSetDlgCfg cfg;
    // The mode that is not first in the list, so the return to the first entry after the language
    // switch can be seen.
    cfg.stCapPicCfg.nConCapPicMode = CON_CAP_BY_FRAME;
    QVERIFY(pDlg->SetPlayerSetting(&cfg));
    QCOMPARE(pDlg->m_pLabelConCapUnit->text(), QString("Frame"));
    QVERIFY(CLanguageParser::GetInstance()->LoadStringFile(LANGUAGE_TYPE_CHINESE_SIMPLIFIED));
    QVERIFY(pDlg->ReTranslateClientUI(nullptr));
    // Looked up while Chinese is loaded, since FindString answers from the language current at the
    // time.
    QString strSecond, strTitle, strByTime;
    CLanguageParser::FindString("IDS_MainWnd_Locate_UnitSecond", strSecond, QString());
    CLanguageParser::FindString("IDS_PlaySetDlg_PlayerSetting", strTitle, QString());
    CLanguageParser::FindString("IDS_MainWnd_ConCapPicMode_ByTime", strByTime, QString());
    // English is loaded again before the comparisons, because a failing one leaves the test at
    // once and would otherwise pass Chinese on to later tests. The dialog keeps its Chinese texts
    // until it is retranslated.
    QVERIFY(CLanguageParser::GetInstance()->LoadStringFile(LANGUAGE_TYPE_ENGLISH));
    QCOMPARE(strSecond, QString::fromUtf8("秒"));
    QCOMPARE(pDlg->m_pLabelTitle->text(), strTitle);
    // Retranslating puts the mode back to its first entry although the record said by frame, and
    // the unit label has to follow to seconds.
    QCOMPARE(pDlg->m_pComboConCapMode->currentIndex(), 0);
    QCOMPARE(pDlg->m_pComboConCapMode->currentText(), strByTime);
    QCOMPARE(pDlg->m_pLabelConCapUnit->text(), strSecond);
    QCOMPARE(pDlg->m_pComboCapSaveType->itemText(0), QString("BMP"));
    QCOMPARE(pDlg->m_pComboCapSaveType->itemText(1), QString("JPEG"));
    // The count stays at two, so retranslating replaces the entries instead of adding them again.
    QCOMPARE(pDlg->m_pComboCapSaveType->count(), 2);
    QCOMPARE(pDlg->m_pComboConCapMode->count(), 2);
    // The font is checked on the inner edit, which is the part that shows the combination.
    const QFont fontField = LineEditOf(pDlg->m_pHotKey_Exit)->font();
    QCOMPARE(fontField.family(), QString("Arial"));
    QCOMPARE(fontField.pointSize(), 10);
    // A second retranslation picks up the English loaded above and shows that the switch works in
    // both directions.
    QVERIFY(pDlg->ReTranslateClientUI(nullptr));
    QCOMPARE(pDlg->m_pLabelConCapUnit->text(), QString("Second"));
}

// What the main window does with it: the player settings in, the same out after OK; the language
// is never touched and the guide option always enters as off.
void TstPlayerSetDlg::ownerRoundTrip()
{
    PlayerCfg stPlayer;
    // Differs from the loaded English, so a dialog that wrote the current language into the
    // settings would be caught.
    stPlayer.stCommonCfg.nLanguage = LANGUAGE_TYPE_CHINESE_SIMPLIFIED;
    stPlayer.stCommonCfg.bKeepPlayProgress = true;
    stPlayer.stCapPicCfg.strCapPicFolder = "/home/u/shots/";
    stPlayer.stHotKeysCfg = OtherKeys();
    // Kept apart from PlayerCfg because the top mode is passed to FromPlayerCfg separately and
    // taken from the record separately in the slot.
    int nTopMode = TOP_MODE_PLAYING;

    auto pDlg = NewDialog();
    connect(pDlg.get(), &CPlayerSetDlg::ApplyPlayerSetting, [&]() {
        PlayerSetDlgCfg stRead;
        if (!pDlg->GetPlayerSetting(&stRead))
            return false;
        // Writes into the same settings the test started from, so fields the record does not
        // carry, such as the language, have to keep their values.
        CPlayerSetDlg::ToPlayerCfg(stRead, &stPlayer);
        nTopMode = stRead.nTopMode;
        return true;
    });
    const PlayerSetDlgCfg stIn = CPlayerSetDlg::FromPlayerCfg(stPlayer, nTopMode);
    QVERIFY(!stIn.bAutoShowGuide);
    QVERIFY(pDlg->SetPlayerSetting(&stIn));
    QCOMPARE(CheckedTop(pDlg.get()), QString("play"));
    WhenModal([&](QWidget*) {
        // Typed while the General page is showing; the key goes directly to the field, so no page
        // switch is needed.
        TypeKey(pDlg->m_pHotKey_Exit, Qt::Key_X, Qt::ControlModifier);
        QTest::mouseClick(pDlg->m_pCheckExitSavePlaylistFiles, Qt::LeftButton);
        QTest::mouseClick(pDlg->m_pBtnOK, Qt::LeftButton);
    });
    QCOMPARE(pDlg->exec(), 1);
    QCOMPARE(nTopMode, int(TOP_MODE_PLAYING));
    QCOMPARE(stPlayer.stCommonCfg.nLanguage, int(LANGUAGE_TYPE_CHINESE_SIMPLIFIED));
    // The settings started at the default and the box was clicked once, so the value has to be the
    // opposite of the default, whichever that is.
    QVERIFY(stPlayer.stCommonCfg.bExitKeepPlaylistFiles != CommonCfg().bExitKeepPlaylistFiles);
    QVERIFY(stPlayer.stCommonCfg.bKeepPlayProgress);
    QCOMPARE(stPlayer.stCapPicCfg.strCapPicFolder, QString("/home/u/shots/"));
    QCOMPARE(stPlayer.stHotKeysCfg.nExit, int(Qt::CTRL) + Qt::Key_X);
    // Alt+R from OtherKeys, next to the Exit key that was changed, shows that editing one field
    // leaves its neighbour alone.
    QCOMPARE(stPlayer.stHotKeysCfg.nRepeatAB, OtherKeys().nRepeatAB);
}

void TstPlayerSetDlg::nullRecords()
{
    auto pDlg = NewDialog();
    const PlayerSetDlgCfg cfg = SampleRecord();
    QVERIFY(pDlg->SetPlayerSetting(&cfg));
    QVERIFY(!pDlg->SetPlayerSetting(nullptr));
    QVERIFY(!pDlg->GetPlayerSetting(nullptr));
    // The refused null must not have cleared what the controls already showed.
    QCOMPARE(CheckedTop(pDlg.get()), QString("always"));
    // A dialog never built answers false instead of touching missing widgets.
    CPlayerSetDlg bare(nullptr);
    PlayerSetDlgCfg out;
    // The record passed is a valid one, so the false can only come from the dialog not having had
    // Init.
    QVERIFY(!bare.SetPlayerSetting(&cfg));
    QVERIFY(!bare.GetPlayerSetting(&out));
    QVERIFY(!bare.On_Apply());
}

void TstPlayerSetDlg::screenshots()
{
    CDialogShots shots("dialogs");
    if (!shots.Active()) {
        QSKIP("only under a display server (screenshots test)");
    }
    for (int nLanguage : {LANGUAGE_TYPE_ENGLISH, LANGUAGE_TYPE_CHINESE_SIMPLIFIED}) {
        // Loaded before the dialog is made, so that Init builds it in this language.
        QVERIFY(CLanguageParser::GetInstance()->LoadStringFile(nLanguage));
        auto pDlg = NewDialog();
        PlayerSetDlgCfg cfg;
        cfg.nTopMode = TOP_MODE_PLAYING;
        cfg.bExitKeepPlaylistFiles = true;
        cfg.stCapPicCfg.strCapPicFolder = QDir::toNativeSeparators(CConfigLocation::ConfigFolder() + "/Screenshot/");
        cfg.stCapPicCfg.nCapPicSaveType = CAP_PIC_SAVE_JPEG;
        QVERIFY(pDlg->SetPlayerSetting(&cfg));
        QVERIFY(shots.Shoot(pDlg.get(), "settings_general", nLanguage));
        QTest::mouseClick(pDlg->m_pBtnCapPic, Qt::LeftButton);
        QVERIFY(shots.Shoot(pDlg.get(), "settings_capture", nLanguage));
        QTest::mouseClick(pDlg->m_pBtnHotKeys, Qt::LeftButton);
        QVERIFY(shots.Shoot(pDlg.get(), "settings_hotkey", nLanguage));
        // Stop is given Open File's Ctrl+O on purpose, so that the refusal and its tooltip are in
        // the next picture.
        TypeKey(pDlg->m_pHotKey_Stop, Qt::Key_O, Qt::ControlModifier);
        QVERIFY(shots.Shoot(pDlg.get(), "settings_hotkey_conflict", nLanguage, 40));
        // The tooltip is a window of its own and could otherwise still cover the next picture.
        QToolTip::hideText();
        // Scrolls to the end to show the lower fields, which do not fit in the page's height.
        pDlg->m_pHotKeysPage->verticalScrollBar()->setValue(pDlg->m_pHotKeysPage->verticalScrollBar()->maximum());
        QVERIFY(shots.Shoot(pDlg.get(), "settings_hotkey_scrolled", nLanguage));
    }
    // Puts back the language the other tests expect, since the loop ends with Chinese.
    QVERIFY(CLanguageParser::GetInstance()->LoadStringFile(LANGUAGE_TYPE_ENGLISH));
}

// Supplies main with a QApplication, which widgets need. The generated include after it is
// required because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TstPlayerSetDlg)
#include "tst_playersetdlg.moc"
