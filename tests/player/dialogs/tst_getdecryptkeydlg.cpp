// The decryption-key dialog, run as the main window runs it, typed into and answered by timers.
#include "GetDecryptKeyDlg.h"

#include "DialogShots.h"
#include "LanguageParser.h"
#include "ModalHelpers.h"
#include "PlayingWnd.h"
#include "SkinButton.h"
#include "StyledWidgets.h"
#include "TextLabel.h"

#include <QButtonGroup>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include <memory>

using KeyMap = QMap<QString, QString>;

// Types as a user would: plain keys for ASCII, a committed input-method text for the rest.
static void Type(QWidget* pField, const QString& strText)
{
    for (const QChar ch : strText) {
        if (ch.unicode() < 0x80) {
            QTest::keyClicks(pField, QString(ch));
        } else {
            QInputMethodEvent event;
            event.setCommitString(QString(ch));
            QCoreApplication::sendEvent(pField, &event);
        }
    }
}
Q_DECLARE_METATYPE(KeyMap)

class TstGetDecryptKeyDlg : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void layout_data();
    void layout();
    void okChecksKeys_data();
    void okChecksKeys();
    void applyToAll_data();
    void applyToAll();
    void closingKeepsCallersMap_data();
    void closingKeepsCallersMap();
    void rebuildingReplacesRows();
    void keysLeaveNoCopies();
    void typedKeysOpenEncryptedFiles();
    void screenshots();

private:
    // As the main window's GetDecryptKeys: Init, SetFileKeyMap, the size for n files.
    static std::unique_ptr<CGetDecryptKeyDlg> Open(const KeyMap& map);
    static QList<QLineEditEx*> Fields(CGetDecryptKeyDlg* pDlg);
    // Runs the dialog: types each key into its row, clicks OK; the dialog is cancelled when it
    // is still open afterwards. Returns exec's result.
    static int TypeAndOK(CGetDecryptKeyDlg* pDlg, const QStringList& listKeys, CBoxAnswerer& answerer,
                         bool* pbStayedOpen);
};

void TstGetDecryptKeyDlg::initTestCase()
{
    QVERIFY(CLanguageParser::GetInstance()->LoadStringFile(LANGUAGE_TYPE_ENGLISH));
}

std::unique_ptr<CGetDecryptKeyDlg> TstGetDecryptKeyDlg::Open(const KeyMap& map)
{
    std::unique_ptr<CGetDecryptKeyDlg> pDlg(new CGetDecryptKeyDlg(nullptr));
    pDlg->Init();
    pDlg->SetFileKeyMap(map);
    pDlg->resize(400, map.size() > 6 ? 375 : 30 * map.size() + 185);
    return pDlg;
}

QList<QLineEditEx*> TstGetDecryptKeyDlg::Fields(CGetDecryptKeyDlg* pDlg)
{
    QList<QLineEditEx*> list;
    for (const DecryptKeyItem& item : pDlg->m_listItems) {
        list << item.pEditKey;
    }
    return list;
}

int TstGetDecryptKeyDlg::TypeAndOK(CGetDecryptKeyDlg* pDlg, const QStringList& listKeys, CBoxAnswerer& answerer,
                                   bool* pbStayedOpen)
{
    Q_UNUSED(answerer);
    WhenModal([pDlg, listKeys, pbStayedOpen](QWidget*) {
        const QList<QLineEditEx*> listFields = Fields(pDlg);
        for (int i = 0; i < listFields.size() && i < listKeys.size(); ++i) {
            Type(listFields[i], listKeys[i]);
        }
        QTest::mouseClick(pDlg->m_pBtnOK, Qt::LeftButton);
        *pbStayedOpen = pDlg->isVisible();
        if (*pbStayedOpen) {
            QTest::keyClick(pDlg, Qt::Key_Escape);
        }
    });
    return pDlg->exec();
}

void TstGetDecryptKeyDlg::layout_data()
{
    QTest::addColumn<int>("files");
    QTest::addColumn<int>("height");
    QTest::newRow("one file") << 1 << 215;
    QTest::newRow("six files") << 6 << 365;
    QTest::newRow("seven files scroll") << 7 << 375;
}

void TstGetDecryptKeyDlg::layout()
{
    QFETCH(int, files);
    QFETCH(int, height);
    KeyMap map;
    // Inserted in reverse: the rows follow the paths' order all the same.
    for (int i = files; i >= 1; --i) {
        map.insert(QString("/rec/cam%1/file%1.mp4").arg(i, 2, 10, QChar('0')), QString());
    }
    auto pDlg = Open(map);
    pDlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(pDlg.get()));
    QCOMPARE(pDlg->size(), QSize(400, height));
    QCOMPARE(pDlg->m_pLabelTitle->text(), QString("Enter Key"));
    QVERIFY(!pDlg->m_pBtnApply->isVisible());
    QVERIFY(!pDlg->m_pBtnMinimize->isVisible());
    QCOMPARE(pDlg->m_listItems.size(), files);
    for (int i = 0; i < files; ++i) {
        const DecryptKeyItem& item = pDlg->m_listItems[i];
        const QString strName = QString("file%1.mp4").arg(i + 1, 2, 10, QChar('0'));
        QCOMPARE(item.pLabelFileName->text(), strName);
        QCOMPARE(item.pLabelFileName->toolTip(), strName);   // the name, not the full path
        QCOMPARE(item.pEditKey->echoMode(), QLineEdit::Password);
        QCOMPARE(item.pEditKey->y(), 30 * i + 25);
        QCOMPARE(item.pBtnApplyAll->isVisible(), files > 1);
        QCOMPARE(item.pEditKey->width(), files > 1 ? 130 : 200);
    }
    QVERIFY(pDlg->m_listItems.first().pEditKey->hasFocus());
    QCOMPARE(pDlg->m_pItemsContainer->height(), 30 * files + 40);
    QCOMPARE(pDlg->m_pScrollArea->verticalScrollBar()->maximum() > 0, files > 6);
    QCOMPARE(pDlg->m_pLabelWarning->text().left(41), QString("Please enter the correct key of the file."));
}

void TstGetDecryptKeyDlg::okChecksKeys_data()
{
    QTest::addColumn<QStringList>("keys");     // one per file, typed in path order
    QTest::addColumn<QString>("message");      // empty: accepted
    const QString strEmpty = "The key cannot be empty.";
    const QString strLong = "The key length exceeds the limit.";
    QTest::newRow("16 bytes") << QStringList{"0123456789abcdef"} << QString();
    QTest::newRow("17 bytes") << QStringList{"0123456789abcdefg"} << strLong;
    QTest::newRow("empty") << QStringList{""} << strEmpty;
    // GB18030 takes two bytes for each of these: 8 fit, 9 (only 9 characters) do not.
    QTest::newRow("8 Chinese characters, 16 bytes") << QStringList{"密钥密钥密钥密钥"} << QString();
    QTest::newRow("9 Chinese characters, 18 bytes") << QStringList{"密钥密钥密钥密钥密"} << strLong;
    QTest::newRow("accented, 15 characters, 16 bytes") << QStringList{"é12345678901234"} << QString();
    QTest::newRow("several files, all good") << QStringList{"k1", "key-two", "三"} << QString();
    QTest::newRow("several files, second empty") << QStringList{"k1", "", "0123456789abcdefXYZ"} << strEmpty;
    QTest::newRow("several files, first too long")
        << QStringList{"0123456789abcdefXYZ", "", "k3"} << strLong;
}

void TstGetDecryptKeyDlg::okChecksKeys()
{
    QFETCH(QStringList, keys);
    QFETCH(QString, message);
    KeyMap map;
    for (int i = 0; i < keys.size(); ++i) {
        map.insert(QString("/rec/f%1.mp4").arg(i), QString());
    }
    const KeyMap mapGiven = map;
    auto pDlg = Open(map);
    CBoxAnswerer answerer;
    bool bStayedOpen = false;
    const int nResult = TypeAndOK(pDlg.get(), keys, answerer, &bStayedOpen);
    if (message.isEmpty()) {
        QCOMPARE(nResult, 1);
        QVERIFY(answerer.m_listSeen.isEmpty());
        pDlg->GetFileKeyMap(map);
        KeyMap mapExpected;
        for (int i = 0; i < keys.size(); ++i) {
            mapExpected.insert(QString("/rec/f%1.mp4").arg(i), keys[i]);
        }
        QCOMPARE(map, mapExpected);
    } else {
        // One message only: the check stops at the first bad row, and the dialog stays open.
        QCOMPARE(answerer.m_listSeen.size(), 1);
        QVERIFY2(answerer.Saw(message), qPrintable(answerer.m_listSeen.join("; ")));
        QVERIFY(answerer.Saw("Hint"));
        QVERIFY(bStayedOpen);
        QCOMPARE(nResult, 0);
        QCOMPARE(pDlg->m_mapFileKey, mapGiven);
    }
}

void TstGetDecryptKeyDlg::applyToAll_data()
{
    QTest::addColumn<int>("pressedRow");
    QTest::addColumn<QString>("pressedText");
    QTest::newRow("key of the middle row") << 1 << "secret";
    QTest::newRow("empty row empties all") << 2 << "";
}

void TstGetDecryptKeyDlg::applyToAll()
{
    QFETCH(int, pressedRow);
    QFETCH(QString, pressedText);
    auto pDlg = Open({{"/a/1.mp4", ""}, {"/a/2.mp4", ""}, {"/a/3.mp4", ""}});
    pDlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(pDlg.get()));
    const QList<QLineEditEx*> listFields = Fields(pDlg.get());
    for (int i = 0; i < listFields.size(); ++i) {
        listFields[i]->setText(i == pressedRow ? pressedText : QString("other%1").arg(i));
    }
    QTest::mouseClick(pDlg->m_listItems[pressedRow].pBtnApplyAll, Qt::LeftButton);
    for (QLineEditEx* pField : listFields) {
        QCOMPARE(pField->text(), pressedText);
    }
}

void TstGetDecryptKeyDlg::closingKeepsCallersMap_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel") << "cancel";
    QTest::newRow("exit button") << "exit";
    QTest::newRow("Escape") << "escape";
}

void TstGetDecryptKeyDlg::closingKeepsCallersMap()
{
    QFETCH(QString, how);
    const KeyMap mapGiven{{"/a/1.mp4", "old1"}, {"/a/2.mp4", ""}};
    auto pDlg = Open(mapGiven);
    WhenModal([&](QWidget* pModal) {
        for (QLineEditEx* pField : Fields(pDlg.get())) {
            Type(pField, "typed");
        }
        if (how == "cancel") {
            QTest::mouseClick(pDlg->m_pBtnCancel, Qt::LeftButton);
        } else if (how == "exit") {
            QTest::mouseClick(pDlg->m_pBtnExit, Qt::LeftButton);
        } else {
            QTest::keyClick(pModal, Qt::Key_Escape);
        }
    });
    QCOMPARE(pDlg->exec(), 0);
    QCOMPARE(pDlg->m_mapFileKey, mapGiven);
    for (QLineEditEx* pField : Fields(pDlg.get())) {
        QVERIFY(pField->text().isEmpty());
    }
}

// Setting a map again or switching the language makes the rows anew: no row of the old set is left
// behind (to be checked on OK or painted under the new ones), and what was typed stays.
void TstGetDecryptKeyDlg::rebuildingReplacesRows()
{
    auto pDlg = Open({{"/a/1.mp4", ""}, {"/a/2.mp4", ""}});
    Fields(pDlg.get())[1]->setText("typed");
    pDlg->ReTranslateClientUI(pDlg->m_pClientContainer);
    QCOMPARE(pDlg->m_listItems.size(), 2);
    QCOMPARE(pDlg->m_pItemsContainer->findChildren<QLineEditEx*>().size(), 2);
    QCOMPARE(pDlg->m_pBtnGroupApplyAll->buttons().size(), 2);
    QCOMPARE(Fields(pDlg.get())[1]->text(), QString("typed"));

    pDlg->SetFileKeyMap({{"/b/only.mp4", ""}});
    QCOMPARE(pDlg->m_listItems.size(), 1);
    QCOMPARE(pDlg->m_pItemsContainer->findChildren<QLineEditEx*>().size(), 1);
    QCOMPARE(pDlg->m_pItemsContainer->findChildren<TextLabel*>().size(), 1);
    QCOMPARE(pDlg->m_pBtnGroupApplyAll->buttons().size(), 1);
    QCOMPARE(pDlg->m_listItems.first().pLabelFileName->text(), QString("only.mp4"));

    // An empty field on OK is refused once, for the one row there is.
    CBoxAnswerer answerer;
    bool bStayedOpen = false;
    QCOMPARE(TypeAndOK(pDlg.get(), {""}, answerer, &bStayedOpen), 0);
    QCOMPARE(answerer.m_listSeen.size(), 1);
}

// After OK the fields are empty, and once the opener has the map the dialog keeps no key.
void TstGetDecryptKeyDlg::keysLeaveNoCopies()
{
    auto pDlg = Open({{"/a/1.mp4", ""}, {"/a/2.mp4", ""}});
    CBoxAnswerer answerer;
    bool bStayedOpen = false;
    QCOMPARE(TypeAndOK(pDlg.get(), {"alpha", "beta"}, answerer, &bStayedOpen), 1);
    for (QLineEditEx* pField : Fields(pDlg.get())) {
        QVERIFY(pField->text().isEmpty());
        QVERIFY(!pField->isUndoAvailable());
    }
    KeyMap map;
    pDlg->GetFileKeyMap(map);
    QCOMPARE(map, KeyMap({{"/a/1.mp4", "alpha"}, {"/a/2.mp4", "beta"}}));
    for (const QString& strKey : pDlg->m_mapFileKey) {
        QVERIFY(strKey.isEmpty());
    }
}

// The keys as typed reach the engine: each encrypted recording opens and shows its first picture.
void TstGetDecryptKeyDlg::typedKeysOpenEncryptedFiles()
{
    const QString strLong = Fixture("h264_aac_cenc.mp4");
    const QString strShort = Fixture("h264_cenc_shortkey.mp4");
    KeyMap map{{strLong, ""}, {strShort, ""}};
    auto pDlg = Open(map);
    CBoxAnswerer answerer;
    bool bStayedOpen = false;
    // Rows in path order: h264_aac_cenc before h264_cenc_shortkey.
    QCOMPARE(TypeAndOK(pDlg.get(), {"zentravo-key-001", "1234"}, answerer, &bStayedOpen), 1);
    pDlg->GetFileKeyMap(map);
    for (const QString& strPath : {strLong, strShort}) {
        CPlayingWnd wnd;
        QVERIFY2(wnd.m_pWnd->OpenFile(strPath, map.value(strPath)), qPrintable(strPath));
        QVERIFY(wnd.m_pWnd->PlayNotSync(false));
        QVERIFY(wnd.m_pWnd->Pause());
        QVERIFY(wnd.m_pWnd->SetFramePos(12));
        QVERIFY(wnd.Shows(12));
    }
}

void TstGetDecryptKeyDlg::screenshots()
{
    CDialogShots shots("dialogs");
    if (!shots.Active()) {
        QSKIP("only under a display server (screenshots test)");
    }
    for (int nLanguage : {LANGUAGE_TYPE_ENGLISH, LANGUAGE_TYPE_CHINESE_SIMPLIFIED}) {
        QVERIFY(CLanguageParser::GetInstance()->LoadStringFile(nLanguage));
        auto pOne = Open({{"/rec/front_door_2026-05-17.mp4", ""}});
        Fields(pOne.get())[0]->setText("secret");
        QVERIFY(shots.Shoot(pOne.get(), "decrypt_key_one", nLanguage));
        pOne->hide();
        KeyMap map;
        for (int i = 1; i <= 8; ++i) {
            map.insert(QString("/rec/camera_%1_with_a_long_name.mp4").arg(i), QString());
        }
        auto pMany = Open(map);
        QVERIFY(shots.Shoot(pMany.get(), "decrypt_key_many", nLanguage));
        pMany->hide();
    }
    QVERIFY(CLanguageParser::GetInstance()->LoadStringFile(LANGUAGE_TYPE_ENGLISH));
}

QTEST_MAIN(TstGetDecryptKeyDlg)
#include "tst_getdecryptkeydlg.moc"
