// The language table against the language files the build generates: built once with the player's
// pair (394 keys) and once, with ZEN_LANG_TOOLS, with the tools' pair (393 keys).
#include "LanguageParser.h"

#include <QDomDocument>
#include <QFile>
#include <QRegularExpression>
#include <QResource>
#include <QSet>
#include <QStringList>
#include <QtTest>

#ifdef ZEN_LANG_TOOLS
// The tools' pair lacks two of the player's keys and adds one of its own: 394 - 2 + 1 = 393.
static const int kKeyCount = 393;
#else
static const int kKeyCount = 394;
#endif

// The resource name arrives as a macro; one level of indirection expands it before pasting.
#define ZEN_INIT_RESOURCE(name) Q_INIT_RESOURCE(name)
#define ZEN_CLEANUP_RESOURCE(name) Q_CLEANUP_RESOURCE(name)

static const char* const kEnglishFile = ":/LanguageXML/Language_en.xml";
static const char* const kChineseFile = ":/LanguageXML/Language_zh_chs.xml";

// Keys whose Chinese text is the English one: aspect ratios are written the same in both.
static const QSet<QString> kSameInBothLanguages = {
    QStringLiteral("IDS_MainWnd_WHRatio_4_3"), QStringLiteral("IDS_MainWnd_WHRatio_16_9")};

// One String element. Entries are kept in a vector because the tests compare their order and look
// for duplicates, and a map keyed by strKey would lose both.
struct LanguageEntry
{
    QString strKey;
    QString strText;
};

// The String elements of a language file in file order, read independently of CLanguageParser.
static bool ReadEntries(const QString& strPath, QVector<LanguageEntry>& vecEntries, QString& strError)
{
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly)) {
        strError = strPath + ": " + file.errorString();
        return false;
    }
    QDomDocument doc;
    int nLine = 0;
    if (!doc.setContent(&file, false, &strError, &nLine)) {
        // strError comes in as the parser's bare message and goes out with path and line in front,
        // in the form "path:12: message".
        strError = QStringLiteral("%1:%2: %3").arg(strPath).arg(nLine).arg(strError);
        return false;
    }
    if (doc.documentElement().tagName() != QLatin1String("Language")) {
        strError = strPath + ": root is " + doc.documentElement().tagName();
        return false;
    }
    for (QDomElement elem = doc.documentElement().firstChildElement(); !elem.isNull();
         elem = elem.nextSiblingElement()) {
        // Stricter than CLanguageParser, which takes any element as an entry (see
        // anyElementWithKeyIsAnEntry). A stray tag in a real language file is therefore reported
        // here.
        if (elem.tagName() != QLatin1String("String") || !elem.hasAttribute(QStringLiteral("Key"))) {
            strError = strPath + ": unexpected element " + elem.tagName();
            return false;
        }
        // Entries are appended and the vector is never cleared, so callers pass an empty one.
        // After a failure it may hold the entries read up to that point.
        vecEntries.push_back({elem.attribute(QStringLiteral("Key")), elem.text()});
    }
    return true;
}

// Drops the found flag and returns the text alone. A miss shows up as the default, so a comparison
// with the expected text covers both at once.
static QString Lookup(const char* pszKey, const QString& strDefault = QStringLiteral("<default>"))
{
    QString strOut;
    CLanguageParser::FindString(pszKey, strOut, strDefault);
    return strOut;
}

class TstLanguage : public QObject
{
    Q_OBJECT

private:
    // Takes the program's compiled-in language files away, so a load of any type finds no file.
    static void RemoveProgramFiles() { ZEN_CLEANUP_RESOURCE(ZEN_LANG_RCC_NAME); }
    static void RestoreProgramFiles() { ZEN_INIT_RESOURCE(ZEN_LANG_RCC_NAME); }

private slots:
    // QtTest calls this after each test function and each data row, also after a failed one. The
    // parser instance and the registered resources are shared by the whole process, so without
    // this a table or a removed file would carry over into the next test.
    void cleanup()
    {
        CLanguageParser::DeleteInstance();
        RestoreProgramFiles();
    }

    void fileFormat_data();
    void fileFormat();
    void bothLanguagesHoldTheSameKeys();
    void chineseIsTranslated();
    void placeholdersMatch();
    void captionKeysEndInColon();
    void knownEnglishTexts_data();
    void knownEnglishTexts();
#ifdef ZEN_LANG_TOOLS
    void toolsFilesArePlayerFilesWithoutManual();
#endif

    void typeNoneLoadsNothing();
    void loadsEachLanguage();
    void textsAreTakenAsTheyStand();
    void sameTypeAgainReadsNothing();
    void otherNumberLoadsEnglish();
    void missingFileKeepsTheTable();
    void brokenFileKeepsTheTable();
    void anyElementWithKeyIsAnEntry();
    void nullKeyGivesDefault();
    void playerOnlyKeys();
    void deleteInstanceStartsEmpty();
};

void TstLanguage::fileFormat_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("English") << QString::fromLatin1(kEnglishFile);
    QTest::newRow("Chinese") << QString::fromLatin1(kChineseFile);
}

// UTF-8 without BOM, CR LF everywhere, the declaration, root Language, one String per line,
// comments between the groups.
void TstLanguage::fileFormat()
{
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.errorString()));
    // The file is opened without QIODevice::Text, so the line ends arrive as they are stored.
    const QByteArray baData = file.readAll();
    QVERIFY(!baData.startsWith("\xEF\xBB\xBF"));
    QVERIFY(baData.endsWith("\r\n"));
    // Comparing both counts with the number of pairs rules out a lone LF as well as a lone CR.
    // "a\r\nb\n", for example, has two LF but one pair and fails.
    QCOMPARE(baData.count('\n'), baData.count("\r\n"));
    QCOMPARE(baData.count('\r'), baData.count("\r\n"));

    const QString strText = QString::fromUtf8(baData);
    // Invalid bytes decode to the replacement character, which encodes to other bytes than the
    // ones read, so the round trip exposes them.
    QCOMPARE(strText.toUtf8(), baData); // valid UTF-8
    QStringList lines = strText.split(QStringLiteral("\r\n"));
    // The final CR LF leaves an empty piece at the end of the split. Taking it off makes last()
    // the closing tag.
    QCOMPARE(lines.takeLast(), QString());
    QVERIFY(lines.size() > 3);
    QCOMPARE(lines.first(), QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    QCOMPARE(lines.at(1), QStringLiteral("<Language>"));
    QCOMPARE(lines.last(), QStringLiteral("</Language>"));

    // An empty text passes this pattern; bothLanguagesHoldTheSameKeys is the test that refuses it.
    const QRegularExpression reString(QStringLiteral("^    <String Key=\"(IDS_[A-Za-z0-9_]+)\">([^<]*)</String>$"));
    // The lookahead stops at a double hyphen, which XML forbids inside a comment.
    const QRegularExpression reComment(QStringLiteral("^    <!-- (?:(?!--).)+ -->$"));
    int nStrings = 0;
    int nComments = 0;
    bool bLastWasComment = false;
    // Index 0 is the declaration, 1 the root tag and the last one the closing tag, all checked
    // above. Messages use i + 1 because editors count lines from 1.
    for (int i = 2; i < lines.size() - 1; ++i) {
        const QString& strLine = lines.at(i);
        if (reComment.match(strLine).hasMatch()) {
            QVERIFY2(!bLastWasComment, qPrintable(QStringLiteral("empty group before line %1").arg(i + 1)));
            ++nComments;
            bLastWasComment = true;
            continue;
        }
        QVERIFY2(reString.match(strLine).hasMatch(), qPrintable(QStringLiteral("line %1: %2").arg(i + 1).arg(strLine)));
        // A String element at index 2 means that no comment came before it. From there on a group
        // may hold any number of strings.
        QVERIFY2(i > 2, "the first group has no comment");
        ++nStrings;
        bLastWasComment = false;
    }
    QCOMPARE(nStrings, kKeyCount);
    // A lower bound only, so groups can be added without touching the test, while the number of
    // strings must match exactly.
    QVERIFY(nComments >= 16);
}

void TstLanguage::bothLanguagesHoldTheSameKeys()
{
    QVector<LanguageEntry> vecEnglish, vecChinese;
    QString strError;
    QVERIFY2(ReadEntries(kEnglishFile, vecEnglish, strError), qPrintable(strError));
    QVERIFY2(ReadEntries(kChineseFile, vecChinese, strError), qPrintable(strError));
    // Both sizes are checked before the loop, which then indexes the two vectors up to kKeyCount.
    QCOMPARE(vecEnglish.size(), kKeyCount);
    QCOMPARE(vecChinese.size(), kKeyCount);
    QSet<QString> setKeys;
    for (int i = 0; i < kKeyCount; ++i) {
        // The keys must stand in the same order, not just form the same set. chineseIsTranslated
        // and placeholdersMatch pair the entries by index and depend on this.
        QCOMPARE(vecChinese.at(i).strKey, vecEnglish.at(i).strKey);
        // A lookup takes the first entry of a key, so the text of a second one could never be
        // shown.
        QVERIFY2(!setKeys.contains(vecEnglish.at(i).strKey), qPrintable(vecEnglish.at(i).strKey + " occurs twice"));
        setKeys.insert(vecEnglish.at(i).strKey);
        // Trimmed first, so a text made of blanks counts as empty too.
        QVERIFY2(!vecEnglish.at(i).strText.trimmed().isEmpty(), qPrintable(vecEnglish.at(i).strKey));
        QVERIFY2(!vecChinese.at(i).strText.trimmed().isEmpty(), qPrintable(vecChinese.at(i).strKey));
    }
}

// Every Chinese text differs from its English one and holds Chinese characters.
void TstLanguage::chineseIsTranslated()
{
    QVector<LanguageEntry> vecEnglish, vecChinese;
    QString strError;
    QVERIFY2(ReadEntries(kEnglishFile, vecEnglish, strError), qPrintable(strError));
    QVERIFY2(ReadEntries(kChineseFile, vecChinese, strError), qPrintable(strError));
    QCOMPARE(vecChinese.size(), vecEnglish.size());
    // One Han character is enough. Full-width punctuation does not belong to this script, so a
    // text that merely swaps its colon would still fail.
    const QRegularExpression reHan(QStringLiteral("\\p{Han}"));
    for (int i = 0; i < vecEnglish.size(); ++i) {
        const QString& strKey = vecEnglish.at(i).strKey;
        if (kSameInBothLanguages.contains(strKey)) {
            // Exempt keys must be equal in both files, so once one of them is translated it has to
            // leave the set.
            QCOMPARE(vecChinese.at(i).strText, vecEnglish.at(i).strText);
            continue;
        }
        QVERIFY2(vecChinese.at(i).strText != vecEnglish.at(i).strText, qPrintable(strKey + " is not translated"));
        QVERIFY2(reHan.match(vecChinese.at(i).strText).hasMatch(), qPrintable(strKey + " has no Chinese text"));
    }
}

// Callers format these texts with printf-style arguments and show "\n" as it stands; a translation
// with another set of placeholders would break the call.
void TstLanguage::placeholdersMatch()
{
    QVector<LanguageEntry> vecEnglish, vecChinese;
    QString strError;
    QVERIFY2(ReadEntries(kEnglishFile, vecEnglish, strError), qPrintable(strError));
    QVERIFY2(ReadEntries(kChineseFile, vecChinese, strError), qPrintable(strError));
    // Matches a percent sign with optional flags, width and precision up to one letter or a second
    // percent sign, or else a backslash followed by the letter n. "Speed * %d" gives the list
    // "%d", and "%%" counts as one match.
    const QRegularExpression rePlaceholder(QStringLiteral("%[-+ 0-9.]*[a-zA-Z%]|\\\\n"));
    // The matches stay in text order. printf takes its arguments by position, so a translation
    // that swaps %s and %d must fail although it holds the same placeholders.
    auto placeholders = [&](const QString& strText) {
        QStringList list;
        for (auto it = rePlaceholder.globalMatch(strText); it.hasNext();) {
            list << it.next().captured(0);
        }
        return list;
    };
    int nFormatted = 0;
    for (int i = 0; i < vecEnglish.size(); ++i) {
        const QStringList listEnglish = placeholders(vecEnglish.at(i).strText);
        QCOMPARE(placeholders(vecChinese.at(i).strText), listEnglish);
        // Counts texts, not placeholders: AVIConvertInfo_1 holds two "\n" and adds 1.
        nFormatted += listEnglish.isEmpty() ? 0 : 1;
    }
    QCOMPARE(nFormatted, 4); // SpeedUp, SpeedDown, PressHotKeyToIncreaseVolume, AVIConvertInfo_1
}

// A key ending in _2 is the caption of its base key followed by a colon.
void TstLanguage::captionKeysEndInColon()
{
    for (const char* pszFile : {kEnglishFile, kChineseFile}) {
        QVector<LanguageEntry> vecEntries;
        QString strError;
        QVERIFY2(ReadEntries(pszFile, vecEntries, strError), qPrintable(strError));
        QHash<QString, QString> hashTexts;
        for (const LanguageEntry& entry : vecEntries) {
            hashTexts.insert(entry.strKey, entry.strText);
        }
        // Compares pointers, not texts. This works because the loop runs over the constants
        // themselves; a copied path would be taken for the English file.
        const bool bChinese = (pszFile == kChineseFile);
        int nCaptions = 0;
        for (const LanguageEntry& entry : vecEntries) {
            // These two keys end in _2 without being captions. The second one is compared with its
            // base text after the loop.
            if (!entry.strKey.endsWith(QLatin1String("_2")) || entry.strKey == QLatin1String("IDS_MainWnd_AVIConvertInfo_2")
                || entry.strKey == QLatin1String("IDS_MainWnd_CutFileConflict_2")) {
                continue;
            }
            // Cuts the two characters of "_2": IDS_Global_OpenFile_2 leads to IDS_Global_OpenFile,
            // whose text "Open File" plus a colon must give "Open File:". Chinese captions take
            // the full-width colon.
            const QString strBase = entry.strKey.left(entry.strKey.size() - 2);
            QVERIFY2(hashTexts.contains(strBase), qPrintable(strBase));
            QCOMPARE(entry.strText, hashTexts.value(strBase) + (bChinese ? QStringLiteral("：") : QStringLiteral(":")));
            ++nCaptions;
        }
        // An exact count for each file. Without it, captions that lost their suffix would be
        // skipped and the test would still pass.
        QCOMPARE(nCaptions, 26);
        const QString strConflict = hashTexts.value(QStringLiteral("IDS_MainWnd_CutFileConflict"));
        const QString strFirstSentence = hashTexts.value(QStringLiteral("IDS_MainWnd_CutFileConflict_2"));
        // The _2 text must be the beginning of the base text, and the base text must go on after
        // it. This is the reverse of the caption rule.
        QVERIFY(strConflict.startsWith(strFirstSentence));
        QVERIFY(strConflict.size() > strFirstSentence.size());
    }
    QString strError;
    QVector<LanguageEntry> vecEnglish;
    QVERIFY2(ReadEntries(kEnglishFile, vecEnglish, strError), qPrintable(strError));
    for (const LanguageEntry& entry : vecEnglish) {
        if (entry.strKey == QLatin1String("IDS_MainWnd_CutFileConflict_2")) {
            QCOMPARE(entry.strText, QStringLiteral("File clipping."));
        }
    }
}

void TstLanguage::knownEnglishTexts_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::newRow("OK") << "IDS_Global_OK" << "OK";
    QTest::newRow("Open File") << "IDS_Global_OpenFile" << "Open File";
    QTest::newRow("capture failed") << "IDS_MainWnd_CaptureFail" << "Capture failed.";
    QTest::newRow("speed up") << "IDS_MainWnd_SpeedUp" << "Speed * %d";
    QTest::newRow("speed down") << "IDS_MainWnd_SpeedDown" << "Speed / %d";
    QTest::newRow("volume hint") << "IDS_Global_PressHotKeyToIncreaseVolume" << "Press %s to Increase Volume";
    QTest::newRow("drop overlay") << "IDS_AutoExpandWnd_Info1" << "Drag the file to here. Window-division extends to";
    // The doubled backslash in the source stands for a real backslash and a letter n in the text,
    // not for a line break.
    QTest::newRow("backslash n") << "IDS_MainWnd_AVIConvertInfo_1"
                                 << "When AVI transcoding, the file will stop playing.\\nIf continue, click 'Yes'.\\n";
    QTest::newRow("hint") << "IDS_Global_Information" << "Hint";
    QTest::newRow("hot key") << "IDS_Global_HotKey" << "User Manual";
    QTest::newRow("restore window") << "IDS_MainWnd_RestoreWindow" << "Restore Window";
    // The blank in front belongs to the text, so a loader that trims its texts fails here.
    QTest::newRow("leading blank") << "IDS_JointraDlg_CannotMerge" << " Merging failed.";
    // The bytes EF BC 9A are U+FF1A, the full-width colon. The escape ends before "MP4" because M
    // is no hex digit; a letter from A to F in that place would be read as part of it.
    QTest::newRow("full-width colon") << "IDS_JointraDlg_FORMAT" << QString::fromUtf8("Format\xEF\xBC\x9AMP4");
    QTest::newRow("open file caption") << "IDS_Global_OpenFile_2" << "Open File:";
    // Key names are no guide to the texts here: LastFrame reads "Frame Backward", while "Last
    // Frame" belongs to GotoEnd.
    QTest::newRow("frame backward") << "IDS_Global_LastFrame" << "Frame Backward";
    QTest::newRow("go to end") << "IDS_Global_GotoEnd" << "Last Frame";
    QTest::newRow("playing") << "IDS_Global_Play" << "Play";
#ifndef ZEN_LANG_TOOLS
    QTest::newRow("user manual") << "IDS_Global_UserManual" << "User Manual";
    QTest::newRow("no user manual") << "IDS_Global_NotFindUserManual" << "No user manual found.";
#endif
}

void TstLanguage::knownEnglishTexts()
{
    QFETCH(QString, key);
    QFETCH(QString, text);
    // Loaded anew for each row, because cleanup deletes the parser after the row before.
    QVERIFY(CLanguageParser::GetInstance()->LoadStringFile(LANGUAGE_TYPE_ENGLISH));
    QString strOut;
    // The temporary byte array lives until the call has returned, so the key pointer stays valid
    // for the lookup.
    QVERIFY(CLanguageParser::FindString(key.toLatin1().constData(), strOut, QStringLiteral("<default>")));
    QCOMPARE(strOut, text);
}

#ifdef ZEN_LANG_TOOLS
void TstLanguage::toolsFilesArePlayerFilesWithoutManual()
{
    for (const char* pszName : {"Language_en.xml", "Language_zh_chs.xml"}) {
        // Declared inside the loop because ReadEntries appends; kept outside, the second file's
        // entries would land behind the first one's.
        QVector<LanguageEntry> vecPlayer, vecTools;
        QString strError;
        // The player's file is read from its directory on disk, the tools' file from the resources
        // built into this program.
        QVERIFY2(ReadEntries(QStringLiteral(ZEN_PLAYER_LANG_DIR "/") + pszName, vecPlayer, strError), qPrintable(strError));
        QVERIFY2(ReadEntries(QStringLiteral(":/LanguageXML/") + pszName, vecTools, strError), qPrintable(strError));
        // Written as a number because kKeyCount is 393 in this build. Without the two manual keys
        // 392 entries remain, the same as 393 less the one tools-only key.
        QCOMPARE(vecPlayer.size(), 394);
        QVector<LanguageEntry> vecExpected;
        for (const LanguageEntry& entry : vecPlayer) {
            if (entry.strKey != QLatin1String("IDS_Global_UserManual")
                && entry.strKey != QLatin1String("IDS_Global_NotFindUserManual")) {
                vecExpected.push_back(entry);
            }
        }
        // The merge tool's own refusal is the one key the player lacks.
        QVector<LanguageEntry> vecShared;
        int nToolsOnly = 0;
        for (const LanguageEntry& entry : vecTools) {
            if (entry.strKey == QLatin1String("IDS_JointraDlg_OutputIsInput"))
                ++nToolsOnly;
            else
                vecShared.push_back(entry);
        }
        QCOMPARE(nToolsOnly, 1);
        QCOMPARE(vecShared.size(), vecExpected.size());
        // With the differing keys taken out on both sides, the rest must agree in order, key and
        // text.
        for (int i = 0; i < vecShared.size(); ++i) {
            QCOMPARE(vecShared.at(i).strKey, vecExpected.at(i).strKey);
            QCOMPARE(vecShared.at(i).strText, vecExpected.at(i).strText);
        }
    }
}
#endif

void TstLanguage::typeNoneLoadsNothing()
{
    CLanguageParser* pParser = CLanguageParser::GetInstance();
    QVERIFY(pParser != nullptr);
    QCOMPARE(CLanguageParser::CurrentLanguageType(), int(LANGUAGE_TYPE_NONE));
    // Asking for no language succeeds although the table stays empty.
    QVERIFY(pParser->LoadStringFile(LANGUAGE_TYPE_NONE));
    QCOMPARE(CLanguageParser::CurrentLanguageType(), int(LANGUAGE_TYPE_NONE));
    // Filled beforehand to show that a miss overwrites the output with the default instead of
    // leaving it alone.
    QString strOut = QStringLiteral("untouched");
    QVERIFY(!CLanguageParser::FindString("IDS_Global_OK", strOut, QStringLiteral("Okay")));
    QCOMPARE(strOut, QStringLiteral("Okay"));
    // The string is a font name, not a language name. It is the same with no language, with
    // Chinese and with English loaded.
    QCOMPARE(CLanguageParser::CurrentLanguageTypeStr(), QStringLiteral("Arial"));
}

void TstLanguage::loadsEachLanguage()
{
    CLanguageParser* pParser = CLanguageParser::GetInstance();
    QVERIFY(pParser->LoadStringFile(LANGUAGE_TYPE_CHINESE_SIMPLIFIED));
    QCOMPARE(CLanguageParser::CurrentLanguageType(), int(LANGUAGE_TYPE_CHINESE_SIMPLIFIED));
    QCOMPARE(Lookup("IDS_Global_OK"), QString::fromUtf8("确定"));
    QCOMPARE(Lookup("IDS_Global_Information"), QString::fromUtf8("提示"));
    QCOMPARE(CLanguageParser::CurrentLanguageTypeStr(), QStringLiteral("Arial"));

    // Loading on the same instance must replace the table. If the English entries were only added
    // behind the Chinese ones, a lookup, which takes the first match, would still give the Chinese
    // text.
    QVERIFY(pParser->LoadStringFile(LANGUAGE_TYPE_ENGLISH));
    QCOMPARE(CLanguageParser::CurrentLanguageType(), int(LANGUAGE_TYPE_ENGLISH));
    QCOMPARE(Lookup("IDS_Global_OK"), QStringLiteral("OK"));
    QCOMPARE(CLanguageParser::CurrentLanguageTypeStr(), QStringLiteral("Arial"));

    // Keys compare exactly: another case or an unknown key gives the caller's default.
    QString strOut;
    QVERIFY(!CLanguageParser::FindString("ids_global_ok", strOut, QStringLiteral("fallback")));
    QCOMPARE(strOut, QStringLiteral("fallback"));
    QVERIFY(!CLanguageParser::FindString("IDS_Global_NoSuchKey", strOut, QStringLiteral("fallback 2")));
    QCOMPARE(strOut, QStringLiteral("fallback 2"));
    // An empty key finds nothing here because each element in these files has a Key. Where one
    // lacks it, the result differs, as anyElementWithKeyIsAnEntry shows.
    QVERIFY(!CLanguageParser::FindString("", strOut, QStringLiteral("fallback 3")));
    QCOMPARE(strOut, QStringLiteral("fallback 3"));
}

void TstLanguage::textsAreTakenAsTheyStand()
{
    QVERIFY(CLanguageParser::GetInstance()->LoadStringFile(LANGUAGE_TYPE_CHINESE_SIMPLIFIED));
    const QString strInfo = Lookup("IDS_MainWnd_AVIConvertInfo_1");
    // The loader must not turn the written "\n" into line breaks: the text holds none, but two
    // pairs of backslash and n.
    QVERIFY(!strInfo.contains(QLatin1Char('\n')));
    QCOMPARE(strInfo.count(QStringLiteral("\\n")), 2);
    QVERIFY(Lookup("IDS_JointraDlg_CannotMerge").startsWith(QLatin1Char(' ')));
    QVERIFY(Lookup("IDS_JointraDlg_FORMAT").contains(QChar(0xFF1A)));
}

// With the files taken away, a load that reads anything fails: the same type again succeeds.
void TstLanguage::sameTypeAgainReadsNothing()
{
    CLanguageParser* pParser = CLanguageParser::GetInstance();
    QVERIFY(pParser->LoadStringFile(LANGUAGE_TYPE_CHINESE_SIMPLIFIED));
    RemoveProgramFiles();
    // Makes sure the file is really gone; otherwise the load below could read it and the test
    // would prove nothing.
    QVERIFY(!QFile::exists(kChineseFile));
    QVERIFY(pParser->LoadStringFile(LANGUAGE_TYPE_CHINESE_SIMPLIFIED));
    QCOMPARE(CLanguageParser::CurrentLanguageType(), int(LANGUAGE_TYPE_CHINESE_SIMPLIFIED));
    QCOMPARE(Lookup("IDS_Global_OK"), QString::fromUtf8("确定"));
}

void TstLanguage::otherNumberLoadsEnglish()
{
    CLanguageParser* pParser = CLanguageParser::GetInstance();
    QVERIFY(pParser->LoadStringFile(3));
    // The number is kept as given, not changed to the English type, although the English texts are
    // the ones loaded.
    QCOMPARE(CLanguageParser::CurrentLanguageType(), 3);
    QCOMPARE(Lookup("IDS_Global_OK"), QStringLiteral("OK"));
    QCOMPARE(Lookup("IDS_Global_Information"), QStringLiteral("Hint"));

    // 2 differs from 3, so it reads the English file again (and fails without it).
    RemoveProgramFiles();
    QVERIFY(!pParser->LoadStringFile(LANGUAGE_TYPE_ENGLISH));
    QCOMPARE(CLanguageParser::CurrentLanguageType(), 3);
    RestoreProgramFiles();
    // The failed attempt must not stand in the way of a later one: once the file is back, the same
    // call succeeds.
    QVERIFY(pParser->LoadStringFile(LANGUAGE_TYPE_ENGLISH));
    QCOMPARE(CLanguageParser::CurrentLanguageType(), int(LANGUAGE_TYPE_ENGLISH));
    QCOMPARE(Lookup("IDS_Global_OK"), QStringLiteral("OK"));
}

// A program without the Chinese file keeps the English texts it had.
void TstLanguage::missingFileKeepsTheTable()
{
    CLanguageParser* pParser = CLanguageParser::GetInstance();
    QVERIFY(pParser->LoadStringFile(LANGUAGE_TYPE_ENGLISH));
    RemoveProgramFiles();
    QVERIFY(!pParser->LoadStringFile(LANGUAGE_TYPE_CHINESE_SIMPLIFIED));
    // The type must stay with the table. If a failed load stored the new type, the next request
    // for Chinese would count as already loaded and read nothing.
    QCOMPARE(CLanguageParser::CurrentLanguageType(), int(LANGUAGE_TYPE_ENGLISH));
    QCOMPARE(Lookup("IDS_Global_Cancel"), QStringLiteral("Cancel"));

    // Nothing loaded before: every lookup gives its default.
    CLanguageParser::DeleteInstance();
    // pParser points to the deleted instance from here on, so the instance is fetched again.
    QVERIFY(!CLanguageParser::GetInstance()->LoadStringFile(LANGUAGE_TYPE_ENGLISH));
    QCOMPARE(CLanguageParser::CurrentLanguageType(), int(LANGUAGE_TYPE_NONE));
    QCOMPARE(Lookup("IDS_Global_Cancel", QStringLiteral("Cancel (built in)")), QStringLiteral("Cancel (built in)"));
}

void TstLanguage::brokenFileKeepsTheTable()
{
    CLanguageParser* pParser = CLanguageParser::GetInstance();
    QVERIFY(pParser->LoadStringFile(LANGUAGE_TYPE_ENGLISH));
    // The case files stand under the same paths as the program's own, so those have to go before
    // the others are registered.
    RemoveProgramFiles();
    QVERIFY(QResource::registerResource(QStringLiteral(ZEN_LANG_CASES_RCC)));
    // With the file present, the refusal below comes from its content. A missing file is the
    // subject of missingFileKeepsTheTable.
    QVERIFY(QFile::exists(kChineseFile));
    QVERIFY(!pParser->LoadStringFile(LANGUAGE_TYPE_CHINESE_SIMPLIFIED)); // not well-formed
    QVERIFY(QResource::unregisterResource(QStringLiteral(ZEN_LANG_CASES_RCC)));
    QCOMPARE(CLanguageParser::CurrentLanguageType(), int(LANGUAGE_TYPE_ENGLISH));
    QCOMPARE(Lookup("IDS_Global_OK"), QStringLiteral("OK"));
}

void TstLanguage::anyElementWithKeyIsAnEntry()
{
    RemoveProgramFiles();
    QVERIFY(QResource::registerResource(QStringLiteral(ZEN_LANG_CASES_RCC)));
    CLanguageParser* pParser = CLanguageParser::GetInstance();
    // The result is kept and checked after the resource is unregistered. A failing QVERIFY returns
    // at once, and cleanup does not take this resource away.
    const bool bLoaded = pParser->LoadStringFile(LANGUAGE_TYPE_ENGLISH);
    QVERIFY(QResource::unregisterResource(QStringLiteral(ZEN_LANG_CASES_RCC)));
    QVERIFY(bLoaded);
    QCOMPARE(Lookup("IDS_Case_First"), QStringLiteral("first"));
    QCOMPARE(Lookup("IDS_Case_OtherTag"), QStringLiteral("other tag")); // <Text Key=...> under root <Texts>
    QCOMPARE(Lookup("IDS_Case_Twice"), QStringLiteral("earlier"));      // the first entry wins
    // This key differs from IDS_Case_First in case alone and still has an entry and a text of its
    // own.
    QCOMPARE(Lookup("ids_case_first"), QStringLiteral("lower case"));
    // The element without Key became an entry with an empty key; only an empty key finds it.
    QCOMPARE(Lookup(""), QStringLiteral("no key"));
    QCOMPARE(Lookup("IDS_Case_Missing"), QStringLiteral("<default>"));
}

void TstLanguage::nullKeyGivesDefault()
{
    QVERIFY(CLanguageParser::GetInstance()->LoadStringFile(LANGUAGE_TYPE_ENGLISH));
    QString strOut = QStringLiteral("untouched");
    // A null key is a miss like an unknown one, both through the static function and through the
    // instance's own below.
    QVERIFY(!CLanguageParser::FindString(nullptr, strOut, QStringLiteral("Default")));
    QCOMPARE(strOut, QStringLiteral("Default"));
    QVERIFY(!CLanguageParser::GetInstance()->FindSingleString(nullptr, strOut, QStringLiteral("Default 2")));
    QCOMPARE(strOut, QStringLiteral("Default 2"));
}

void TstLanguage::playerOnlyKeys()
{
    for (int nType : {int(LANGUAGE_TYPE_ENGLISH), int(LANGUAGE_TYPE_CHINESE_SIMPLIFIED)}) {
        QVERIFY(CLanguageParser::GetInstance()->LoadStringFile(nType));
        QString strOut;
        const bool bFound = CLanguageParser::FindString("IDS_Global_UserManual", strOut, QStringLiteral("Manual (default)"));
        const bool bFoundNotFind = CLanguageParser::FindString("IDS_Global_NotFindUserManual", strOut, QString());
#ifdef ZEN_LANG_TOOLS
        // The tools' files lack both keys, so a miss is the expected result and a caller sees the
        // default it passed.
        QVERIFY(!bFound);
        QVERIFY(!bFoundNotFind);
        QCOMPARE(Lookup("IDS_Global_UserManual", QStringLiteral("Manual (default)")), QStringLiteral("Manual (default)"));
#else
        QVERIFY(bFound);
        QVERIFY(bFoundNotFind);
#endif
        // The key next to them is in both programs.
        QVERIFY(CLanguageParser::FindString("IDS_Global_OpenFile_2", strOut, QString()));
    }
}

void TstLanguage::deleteInstanceStartsEmpty()
{
    QVERIFY(CLanguageParser::GetInstance()->LoadStringFile(LANGUAGE_TYPE_CHINESE_SIMPLIFIED));
    QCOMPARE(Lookup("IDS_Global_Cancel"), QString::fromUtf8("取消"));
    QVERIFY(CLanguageParser::DeleteInstance());
    QVERIFY(CLanguageParser::DeleteInstance()); // no instance: still true
    // Lookups still work after the instance is deleted and give the caller's default.
    QCOMPARE(Lookup("IDS_Global_Cancel", QStringLiteral("Cancel")), QStringLiteral("Cancel"));
    QCOMPARE(CLanguageParser::CurrentLanguageType(), int(LANGUAGE_TYPE_NONE));
    // The type loaded before the deletion must be forgotten too. Otherwise this request would
    // count as a repeat, read nothing and leave the table empty.
    QVERIFY(CLanguageParser::GetInstance()->LoadStringFile(LANGUAGE_TYPE_CHINESE_SIMPLIFIED));
    QCOMPARE(Lookup("IDS_Global_Cancel"), QString::fromUtf8("取消"));
}

// The guiless main creates a QCoreApplication only, so these tests run without a display.
QTEST_GUILESS_MAIN(TstLanguage)
#include "tst_language.moc"
