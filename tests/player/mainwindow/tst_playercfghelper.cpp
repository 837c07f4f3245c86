// PlayerConfig.xml: the read rules, the exact layout written, secrets never in clear, and nothing
// lost on a broken file, a read-only folder or a full disk.
#include "AddressPassword.h"
#include "CapPicFolder.h"
#include "ChildRun.h"
#include "GbText.h"
#include "GlobalCfgHelper.h"
#include "PlayerCfgHelper.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QtTest>

#include <tinyxml2.h>

namespace {

const char* const kKey = "k3y\xE5\xAF\x86\xE9\x92\xA5Z9";   // "k3y密钥Z9"
const char* const kPassword = "pa:ss@w\xC3\xB6rd";            // "pa:ss@wörd"

QByteArray Doc(const QByteArray& baBody)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n<Config>" + baBody + "</Config>\r\n";
}

QByteArray Common(const QByteArray& baLeaves)
{
    return "<PlayerSetting><Common>" + baLeaves + "</Common></PlayerSetting>";
}

QByteArray HotKeys(const QByteArray& baLeaves)
{
    return "<PlayerSetting><HotKeys>" + baLeaves + "</HotKeys></PlayerSetting>";
}

QByteArray CapPic(const QByteArray& baLeaves)
{
    return "<PlayerSetting><CapPic>" + baLeaves + "</CapPic></PlayerSetting>";
}

QByteArray Items(const QByteArray& baItems)
{
    return "<PlaylistFiles>" + baItems + "</PlaylistFiles>";
}

bool WriteBytes(const QString& strPath, const QByteArray& baData)
{
    QFile file(strPath);
    return file.open(QIODevice::WriteOnly) && file.write(baData) == baData.size();
}

QByteArray ReadBytes(const QString& strPath)
{
    QFile file(strPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList EntriesOf(const QString& strFolder)
{
    return QDir(strFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

QString ItemText(const PlaylistItemCfg& item)
{
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
        .arg(item.nMediaType)
        .arg(item.strFilePath)
        .arg(item.bIsEncrypt ? 1 : 0)
        .arg(item.strDecryptKey)
        .arg(item.nTransmitMode)
        .arg(item.nPort)
        .arg(item.nFilePlayProgress);
}

// Every field of the record as "name=value", so a difference names its field.
QMap<QString, QString> Fields(const AllPlayerConfig& cfg)
{
    const CommonCfg& c = cfg.stPlayerCfg.stCommonCfg;
    const HotKeysCfg& h = cfg.stPlayerCfg.stHotKeysCfg;
    const CapPicCfg& p = cfg.stPlayerCfg.stCapPicCfg;
    QMap<QString, QString> map;
    map[QStringLiteral("Language")] = QString::number(c.nLanguage);
    map[QStringLiteral("ExitKeepPlaylistFiles")] = QString::number(c.bExitKeepPlaylistFiles);
    map[QStringLiteral("KeepPlayProgress")] = QString::number(c.bKeepPlayProgress);
    map[QStringLiteral("AutoAddSimilarFileName")] = QString::number(c.bAutoAddSimilarFileName);
    const QList<QPair<const char*, int>> keys{
        {"OpenFiles", h.nOpenFiles},       {"OpenFolder", h.nOpenFolder},   {"OpenURL", h.nOpenURL},
        {"PlayOrPause", h.nPlayOrPause},   {"Stop", h.nStop},               {"FrameForward", h.nFrameForward},
        {"FrameBackward", h.nFrameBackward}, {"Fast", h.nFast},             {"Slow", h.nSlow},
        {"RestoreSpeed", h.nRestoreSpeed}, {"VolumeUp", h.nVolumeUp},       {"VolumeDown", h.nVolumeDown},
        {"GotoBegin", h.nGotoBegin},       {"GotoEnd", h.nGotoEnd},         {"CapPic", h.nCapPic},
        {"FullScreen", h.nFullScreen},     {"Exit", h.nExit},               {"RepeatAB", h.nRepeatAB}};
    for (const auto& key : keys) {
        map[QString::fromLatin1(key.first)] = QString::number(key.second);
    }
    map[QStringLiteral("CapPicFolder")] = p.strCapPicFolder;
    map[QStringLiteral("CapPicSaveType")] = QString::number(p.nCapPicSaveType);
    map[QStringLiteral("ConCapPicMode")] = QString::number(p.nConCapPicMode);
    map[QStringLiteral("ConCapPicGap")] = QString::number(p.nConCapPicGap);
    map[QStringLiteral("MaxConCapPicNum")] = QString::number(p.nMaxConCapPicNum);
    map[QStringLiteral("items")] = QString::number(cfg.vecPlaylistFiles.size());
    for (size_t i = 0; i < cfg.vecPlaylistFiles.size(); ++i) {
        map[QStringLiteral("item%1").arg(i, 3, 10, QLatin1Char('0'))] = ItemText(cfg.vecPlaylistFiles[i]);
    }
    return map;
}

QStringList Lines(const QMap<QString, QString>& map)
{
    QStringList list;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        list << it.key() + QLatin1Char('=') + it.value();
    }
    return list;
}

// A record with every field away from its default, secrets included.
AllPlayerConfig Everything()
{
    AllPlayerConfig cfg;
    cfg.stPlayerCfg.stCommonCfg = {1, false, true, true};
    HotKeysCfg& h = cfg.stPlayerCfg.stHotKeysCfg;
    h.nOpenFiles = 0x02000041;   // Shift+A
    h.nExit = 0x0C000051;        // Ctrl+Alt+Q
    h.nRepeatAB = 0;
    h.nCapPic = 0x01000030;      // F1
    cfg.stPlayerCfg.stCapPicCfg = {QString::fromUtf8("/媒体/截图 1/"), CAP_PIC_SAVE_BMP, CON_CAP_BY_FRAME, 25, 200};
    PlaylistItemCfg file;
    file.nMediaType = 1;
    file.strFilePath = QString::fromUtf8("/录像/通道 1 & <2>.mp4");
    file.bIsEncrypt = true;
    file.strDecryptKey = QString::fromUtf8(kKey);
    file.nFilePlayProgress = 61;
    PlaylistItemCfg stream;
    stream.nMediaType = 2;
    stream.strFilePath = QStringLiteral("rtsp://admin:") + QString::fromUtf8(kPassword) + QStringLiteral("@127.0.0.1:8554/live");
    stream.nTransmitMode = 2;
    stream.nPort = 8080;
    PlaylistItemCfg plain;
    plain.strFilePath = QStringLiteral("/videos/plain.avi");
    cfg.vecPlaylistFiles = {file, stream, plain};
    return cfg;
}

QStringList s_log;

void CaptureMessage(QtMsgType, const QMessageLogContext&, const QString& strMessage)
{
    s_log << strMessage;
}

// Collects the log lines while it lives.
class LogCapture
{
public:
    LogCapture() : m_prev(qInstallMessageHandler(CaptureMessage)) { s_log.clear(); }
    ~LogCapture() { qInstallMessageHandler(m_prev); }
    QStringList Lines() const { return s_log; }

private:
    QtMessageHandler m_prev;
};

} // namespace

class TstPlayerCfgHelper : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void read_data();
    void read();
    void refusesBadArguments();
    void writesTheLayout();
    void roundTripByteForByte_data();
    void roundTripByteForByte();
    void secretsNeverInClear();
    void damagedSecretDropped_data();
    void damagedSecretDropped();
    void secretThatCannotBeSealedIsLeftOut();
    void unparsableFileKeptAside_data();
    void unparsableFileKeptAside();
    void keptAsideFilesAreNumbered();
    void olderGb18030FileRewrittenAsUtf8();
    void writeFailsWhenFileCannotBeKeptAside();
    void failedWriteLeavesOldFile_data();
    void failedWriteLeavesOldFile();
    void loadConfig_data();
    void loadConfig();
    void saveConfigWritesBothFiles();
    void captureFolderFollowsConfigFolder();
    void addressPassword_data();
    void addressPassword();

private:
    QTemporaryDir m_home;
    QString m_strKeys;
};

void TstPlayerCfgHelper::initTestCase()
{
    QVERIFY(m_home.isValid());
    qputenv("HOME", QFile::encodeName(m_home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.filePath(QStringLiteral(".config"))));
    m_strKeys = CConfigLocation::UserConfigFolder();
    QVERIFY(m_strKeys.startsWith(m_home.path()));
}

void TstPlayerCfgHelper::read_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QStringList>("changes");   // "field=value" away from the defaults

    const QStringList none;
    QTest::newRow("missing file") << false << QByteArray() << false << none;
    QTest::newRow("empty file") << true << QByteArray() << false << none;
    QTest::newRow("cut file") << true << Doc(Common("<Language>1</Language>")).left(60) << false << none;
    QTest::newRow("declaration only") << true << QByteArray("<?xml version=\"1.0\"?>\r\n") << false << none;
    QTest::newRow("not XML") << true << QByteArray("Language=1") << false << none;
    QTest::newRow("wrong root is still read")
        << true << QByteArray("<Settings>" + Common("<Language>1</Language>") + "</Settings>") << true
        << QStringList{"Language=1"};
    QTest::newRow("empty root") << true << Doc("") << true << none;
    QTest::newRow("unknown elements skipped")
        << true << Doc("<Other><Language>1</Language></Other>" + Common("<Colour>3</Colour>")) << true << none;
    QTest::newRow("element without text keeps the value") << true << Doc(Common("<Language/>")) << true << none;

    // Common
    QTest::newRow("Language 1") << true << Doc(Common("<Language>1</Language>")) << true << QStringList{"Language=1"};
    QTest::newRow("Language 0 out of range") << true << Doc(Common("<Language>0</Language>")) << true << none;
    QTest::newRow("Language 3 out of range") << true << Doc(Common("<Language>3</Language>")) << true << none;
    QTest::newRow("bools from numbers and text")
        << true
        << Doc(Common("<ExitKeepPlaylistFiles>abc</ExitKeepPlaylistFiles><KeepPlayProgress>2x</KeepPlayProgress>"
                      "<AutoAddSimilarFileName> -1</AutoAddSimilarFileName>"))
        << true << QStringList{"ExitKeepPlaylistFiles=0", "KeepPlayProgress=1", "AutoAddSimilarFileName=1"};

    // HotKeys
    QTest::newRow("hot keys in any order, Exit before RepeatAB")
        << true
        << Doc(HotKeys("<Exit>67108945</Exit><RepeatAB>67108930</RepeatAB><OpenFiles>16777264</OpenFiles>"))
        << true << QStringList{"Exit=67108945", "RepeatAB=67108930", "OpenFiles=16777264"};
    QTest::newRow("hot key 0 is no key") << true << Doc(HotKeys("<Stop>0</Stop>")) << true << QStringList{"Stop=0"};
    QTest::newRow("hot key with the Meta modifier") << true << Doc(HotKeys("<Stop>268435537</Stop>")) << true << none;
    QTest::newRow("hot key with the keypad modifier") << true << Doc(HotKeys("<Stop>536870961</Stop>")) << true << none;
    QTest::newRow("hot key that is only Ctrl") << true << Doc(HotKeys("<Stop>83886113</Stop>")) << true << none;
    QTest::newRow("negative hot key") << true << Doc(HotKeys("<Stop>-5</Stop>")) << true << none;
    QTest::newRow("modifiers without a key") << true << Doc(HotKeys("<Stop>67108864</Stop>")) << true << none;
    QTest::newRow("duplicate of an earlier default: the later loses it")
        << true << Doc(HotKeys("<Stop>32</Stop>")) << true << QStringList{"Stop=0"};
    QTest::newRow("duplicate of a later default: the later loses it")
        << true << Doc(HotKeys("<OpenFiles>32</OpenFiles>")) << true << QStringList{"OpenFiles=32", "PlayOrPause=0"};
    QTest::newRow("two set alike: the one a key press finds first keeps it")
        << true << Doc(HotKeys("<Exit>67108945</Exit><FullScreen>67108945</FullScreen>")) << true
        << QStringList{"FullScreen=67108945", "Exit=0"};
    QTest::newRow("RepeatAB is looked at before Exit")
        << true << Doc(HotKeys("<Exit>67108945</Exit><RepeatAB>67108945</RepeatAB>")) << true
        << QStringList{"RepeatAB=67108945", "Exit=0"};

    // CapPic
    QTest::newRow("capture folder, non-ASCII")
        << true << Doc(CapPic(QString::fromUtf8("<CapPicFolder>/图片/截 图/</CapPicFolder>").toUtf8())) << true
        << QStringList{QString::fromUtf8("CapPicFolder=/图片/截 图/")};
    QTest::newRow("empty capture folder keeps the default")
        << true << Doc(CapPic("<CapPicFolder></CapPicFolder>")) << true << none;
    QTest::newRow("save type abc reads as 0") << true << Doc(CapPic("<CapPicSaveType>abc</CapPicSaveType>")) << true
                                              << QStringList{"CapPicSaveType=0"};
    QTest::newRow("save type 2") << true << Doc(CapPic("<CapPicSaveType>2</CapPicSaveType>")) << true << none;
    QTest::newRow("mode 1") << true << Doc(CapPic("<ConCapPicMode>1</ConCapPicMode>")) << true
                            << QStringList{"ConCapPicMode=1"};
    QTest::newRow("mode -1") << true << Doc(CapPic("<ConCapPicMode>-1</ConCapPicMode>")) << true << none;
    QTest::newRow("gap 0") << true << Doc(CapPic("<ConCapPicGap>0</ConCapPicGap>")) << true << none;
    QTest::newRow("gap 100") << true << Doc(CapPic("<ConCapPicGap>100</ConCapPicGap>")) << true
                             << QStringList{"ConCapPicGap=100"};
    QTest::newRow("gap 101") << true << Doc(CapPic("<ConCapPicGap>101</ConCapPicGap>")) << true << none;
    QTest::newRow("count 0") << true << Doc(CapPic("<MaxConCapPicNum>0</MaxConCapPicNum>")) << true << none;
    QTest::newRow("count 200") << true << Doc(CapPic("<MaxConCapPicNum>200</MaxConCapPicNum>")) << true
                               << QStringList{"MaxConCapPicNum=200"};
    QTest::newRow("count 201") << true << Doc(CapPic("<MaxConCapPicNum>201</MaxConCapPicNum>")) << true << none;
    QTest::newRow("count beyond int") << true << Doc(CapPic("<MaxConCapPicNum>99999999999</MaxConCapPicNum>"))
                                      << true << none;

    // PlaylistFiles
    QTest::newRow("item without a path is dropped")
        << true
        << Doc(Items("<Item><MediaType>1</MediaType><IsEncrypt>1</IsEncrypt><DecryptKey>k</DecryptKey>"
                     "<TransmitMode>1</TransmitMode><Port>554</Port><FilePlayProgress>5</FilePlayProgress></Item>"))
        << true << none;
    QTest::newRow("item with only a path")
        << true << Doc(Items("<Item><FilePath>/v/a.mp4</FilePath></Item>")) << true
        << QStringList{"items=1", "item000=0|/v/a.mp4|0||0|0|0"};
    QTest::newRow("other children add nothing")
        << true << Doc(Items("<Entry><FilePath>/v/a.mp4</FilePath></Entry><Item><FilePath>/v/b.mp4</FilePath></Item>"))
        << true << QStringList{"items=1", "item000=0|/v/b.mp4|0||0|0|0"};
    QTest::newRow("every item field")
        << true
        << Doc(Items("<Item><MediaType>2</MediaType><FilePath>rtsp://127.0.0.1/x</FilePath><IsEncrypt>0</IsEncrypt>"
                     "<TransmitMode>2</TransmitMode><Port>65535</Port><FilePlayProgress>3600</FilePlayProgress></Item>"))
        << true << QStringList{"items=1", "item000=2|rtsp://127.0.0.1/x|0||2|65535|3600"};
    QTest::newRow("item fields out of range")
        << true
        << Doc(Items("<Item><MediaType>3</MediaType><FilePath>/v/a.mp4</FilePath><TransmitMode>5</TransmitMode>"
                     "<Port>65536</Port><FilePlayProgress>-5</FilePlayProgress></Item>"
                     "<Item><MediaType>-1</MediaType><FilePath>/v/b.mp4</FilePath><TransmitMode>-1</TransmitMode>"
                     "<Port>-1</Port></Item>"))
        << true << QStringList{"items=2", "item000=0|/v/a.mp4|0||0|0|0", "item001=0|/v/b.mp4|0||0|0|0"};
    QTest::newRow("an older file's key in clear")
        << true << Doc(Items("<Item><FilePath>/v/a.mp4</FilePath><IsEncrypt>1</IsEncrypt><DecryptKey>abc</DecryptKey></Item>"))
        << true << QStringList{"items=1", "item000=0|/v/a.mp4|1|abc|0|0|0"};
    QTest::newRow("Protected 0 is a key in clear")
        << true
        << Doc(Items("<Item><FilePath>/v/a.mp4</FilePath><DecryptKey Protected=\"0\">abc</DecryptKey></Item>"))
        << true << QStringList{"items=1", "item000=0|/v/a.mp4|0|abc|0|0|0"};
    QTest::newRow("sealed key that does not open")
        << true
        << Doc(Items("<Item><FilePath>/v/a.mp4</FilePath><IsEncrypt>1</IsEncrypt>"
                     "<DecryptKey Protected=\"1\">abc</DecryptKey></Item>"))
        << true << QStringList{"items=1", "item000=0|/v/a.mp4|1||0|0|0"};
    QTest::newRow("sealed password that does not open")
        << true << Doc(Items("<Item><FilePath Password=\"QUJD\">rtsp://u@h/x</FilePath></Item>")) << true
        << QStringList{"items=1", "item000=0|rtsp://u@h/x|0||0|0|0"};
    QTest::newRow("non-ASCII paths")
        << true
        << Doc(Items(QString::fromUtf8("<Item><FilePath>/录像/通道 1.mp4</FilePath></Item>"
                                       "<Item><FilePath>/home/ü/Видео &amp; ñ.ts</FilePath></Item>")
                         .toUtf8()))
        << true
        << QStringList{"items=2", QString::fromUtf8("item000=0|/录像/通道 1.mp4|0||0|0|0"),
                       QString::fromUtf8("item001=0|/home/ü/Видео & ñ.ts|0||0|0|0")};
    QTest::newRow("a GB18030 file from an earlier version")
        << true
        << Doc(CGbText::ToBytes(QString::fromUtf8("<PlayerSetting><CapPic><CapPicFolder>/图片/</CapPicFolder></CapPic>"
                                                  "</PlayerSetting><PlaylistFiles><Item><FilePath>/录像/通道.mp4"
                                                  "</FilePath></Item></PlaylistFiles>")))
        << true
        << QStringList{QString::fromUtf8("CapPicFolder=/图片/"), "items=1", QString::fromUtf8("item000=0|/录像/通道.mp4|0||0|0|0")};
    QTest::newRow("two PlaylistFiles read in turn")
        << true << Doc(Items("<Item><FilePath>/v/a.mp4</FilePath></Item>") + Items("<Item><FilePath>/v/b.mp4</FilePath></Item>"))
        << true << QStringList{"items=2", "item000=0|/v/a.mp4|0||0|0|0", "item001=0|/v/b.mp4|0||0|0|0"};

    QByteArray baMany;
    QStringList many{QStringLiteral("items=%1").arg(PlayerCfgHelper::kMaxSavedItems)};
    for (int i = 0; i < 250; ++i) {
        baMany += "<Item><FilePath>/v/" + QByteArray::number(i) + ".mp4</FilePath></Item>";
        if (i < PlayerCfgHelper::kMaxSavedItems) {
            many << QStringLiteral("item%1=0|/v/%2.mp4|0||0|0|0").arg(i, 3, 10, QLatin1Char('0')).arg(i);
        }
    }
    QTest::newRow("250 entries: sixteen progress records and a full playlist kept")
        << true << Doc(Items(baMany)) << true << many;
}

void TstPlayerCfgHelper::read()
{
    QFETCH(bool, exists);
    QFETCH(QByteArray, content);
    QFETCH(bool, result);
    QFETCH(QStringList, changes);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString strPath = PlayerCfgHelper::ConfigFilePath(dir.path());
    if (exists) {
        QVERIFY(WriteBytes(strPath, content));
    }

    PlayerCfgHelper helper(m_strKeys);
    AllPlayerConfig cfg;
    QVERIFY(helper.SetDefaultConfig(&cfg, dir.path()));
    QMap<QString, QString> expected = Fields(cfg);
    for (const QString& strChange : changes) {
        const int nAt = strChange.indexOf(QLatin1Char('='));
        expected[strChange.left(nAt)] = strChange.mid(nAt + 1);
    }
    QCOMPARE(helper.ReadConfigFile(strPath, &cfg), result);
    QCOMPARE(Lines(Fields(cfg)), Lines(expected));
    // Reading never writes.
    QCOMPARE(EntriesOf(dir.path()), exists ? QStringList{QStringLiteral("PlayerConfig.xml")} : QStringList());
}

void TstPlayerCfgHelper::refusesBadArguments()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    PlayerCfgHelper helper(m_strKeys);
    AllPlayerConfig cfg;
    const QString strPath = PlayerCfgHelper::ConfigFilePath(dir.path());
    QVERIFY(!helper.WriteConfigFile(QString(), &cfg));
    QVERIFY(!helper.WriteConfigFile(strPath, nullptr));
    QVERIFY(EntriesOf(dir.path()).isEmpty());
    QVERIFY(helper.WriteConfigFile(strPath, &cfg));
    QVERIFY(!helper.ReadConfigFile(QString(), &cfg));
    QVERIFY(!helper.ReadConfigFile(strPath, nullptr));
    QVERIFY(!helper.SetDefaultConfig(nullptr, dir.path()));
    QVERIFY(!helper.SaveConfig(nullptr, dir.path()));
    QVERIFY(!helper.ReadNode_PlayerSetting(nullptr, &cfg.stPlayerCfg));
    QVERIFY(!helper.ReadNode_PlaylistFiles(nullptr, &cfg.vecPlaylistFiles));
    tinyxml2::XMLDocument doc;
    tinyxml2::XMLElement* pElement = doc.NewElement("X");
    QVERIFY(!helper.ReadNode_PlayerSetting(pElement, nullptr));
    QVERIFY(!helper.ReadNode_PlaylistFiles(pElement, nullptr));
    QVERIFY(!helper.WriteNode_PlayerSetting(nullptr, &cfg.stPlayerCfg));
    QVERIFY(!helper.WriteNode_PlayerSetting(pElement, nullptr));
    QVERIFY(!helper.WriteNode_PlaylistFiles(nullptr, &cfg.vecPlaylistFiles));
    QVERIFY(!helper.WriteNode_PlaylistFiles(pElement, nullptr));
    QVERIFY(helper.CreateTextNode(&doc, QString(), 1) == nullptr);
    QVERIFY(helper.CreateTextNode(nullptr, QStringLiteral("Port"), 1) == nullptr);
    tinyxml2::XMLElement* pNode = helper.CreateTextNode(&doc, QStringLiteral("Port"), -12);
    QVERIFY(pNode != nullptr);
    QCOMPARE(QByteArray(pNode->GetText()), QByteArray("-12"));
    pNode = helper.CreateTextNode(&doc, QStringLiteral("FilePath"), QString::fromUtf8("/图 & <x>"));
    QVERIFY(pNode != nullptr);
    QCOMPARE(QString::fromUtf8(pNode->GetText()), QString::fromUtf8("/图 & <x>"));
}

// The whole layout, as the format gives it: names, order (RepeatAB before Exit), numbers, UTF-8.
void TstPlayerCfgHelper::writesTheLayout()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    PlayerCfgHelper helper(m_strKeys);
    AllPlayerConfig cfg;
    QVERIFY(helper.SetDefaultConfig(&cfg, QStringLiteral("/etc/zen")));
    PlaylistItemCfg item;
    item.nMediaType = 1;
    item.strFilePath = QString::fromUtf8("/录像/a&b.mp4");
    item.nFilePlayProgress = -3;
    cfg.vecPlaylistFiles.push_back(item);
    const QString strPath = PlayerCfgHelper::ConfigFilePath(dir.path());
    QVERIFY(helper.WriteConfigFile(strPath, &cfg));

    const QByteArray baExpected = QByteArray(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n"
        "<Config>\r\n"
        "    <PlayerSetting>\r\n"
        "        <Common>\r\n"
        "            <Language>2</Language>\r\n"
        "            <ExitKeepPlaylistFiles>1</ExitKeepPlaylistFiles>\r\n"
        "            <KeepPlayProgress>0</KeepPlayProgress>\r\n"
        "            <AutoAddSimilarFileName>0</AutoAddSimilarFileName>\r\n"
        "        </Common>\r\n"
        "        <HotKeys>\r\n"
        "            <OpenFiles>67108943</OpenFiles>\r\n"
        "            <OpenFolder>67108932</OpenFolder>\r\n"
        "            <OpenURL>67108949</OpenURL>\r\n"
        "            <PlayOrPause>32</PlayOrPause>\r\n"
        "            <Stop>67108947</Stop>\r\n"
        "            <FrameForward>16777236</FrameForward>\r\n"
        "            <FrameBackward>16777234</FrameBackward>\r\n"
        "            <Fast>83886100</Fast>\r\n"
        "            <Slow>83886098</Slow>\r\n"
        "            <RestoreSpeed>67108946</RestoreSpeed>\r\n"
        "            <VolumeUp>16777235</VolumeUp>\r\n"
        "            <VolumeDown>16777237</VolumeDown>\r\n"
        "            <GotoBegin>67108939</GotoBegin>\r\n"
        "            <GotoEnd>67108938</GotoEnd>\r\n"
        "            <CapPic>16777274</CapPic>\r\n"
        "            <FullScreen>67108934</FullScreen>\r\n"
        "            <RepeatAB>67108931</RepeatAB>\r\n"
        "            <Exit>67108951</Exit>\r\n"
        "        </HotKeys>\r\n"
        "        <CapPic>\r\n"
        "            <CapPicFolder>/etc/zen/Screenshot/</CapPicFolder>\r\n"
        "            <CapPicSaveType>1</CapPicSaveType>\r\n"
        "            <ConCapPicMode>0</ConCapPicMode>\r\n"
        "            <ConCapPicGap>1</ConCapPicGap>\r\n"
        "            <MaxConCapPicNum>100</MaxConCapPicNum>\r\n"
        "        </CapPic>\r\n"
        "    </PlayerSetting>\r\n"
        "    <PlaylistFiles>\r\n"
        "        <Item>\r\n"
        "            <MediaType>1</MediaType>\r\n"
        "            <FilePath>/\xE5\xBD\x95\xE5\x83\x8F/a&amp;b.mp4</FilePath>\r\n"
        "            <IsEncrypt>0</IsEncrypt>\r\n"
        "            <DecryptKey></DecryptKey>\r\n"
        "            <TransmitMode>0</TransmitMode>\r\n"
        "            <Port>0</Port>\r\n"
        "            <FilePlayProgress>-3</FilePlayProgress>\r\n"
        "        </Item>\r\n"
        "    </PlaylistFiles>\r\n"
        "</Config>\r\n");
    QCOMPARE(ReadBytes(strPath), baExpected);
    QCOMPARE(EntriesOf(dir.path()), QStringList{QStringLiteral("PlayerConfig.xml")});
}

void TstPlayerCfgHelper::roundTripByteForByte_data()
{
    QTest::addColumn<bool>("secrets");
    QTest::newRow("defaults") << false;
    QTest::newRow("every field changed, keys and passwords") << true;
}

// Written, read and written again: the same record, and without secrets the same bytes (a sealed
// secret takes a fresh nonce at each write).
void TstPlayerCfgHelper::roundTripByteForByte()
{
    QFETCH(bool, secrets);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    PlayerCfgHelper helper(m_strKeys);
    AllPlayerConfig cfg;
    QVERIFY(helper.SetDefaultConfig(&cfg, dir.path()));
    if (secrets) {
        cfg = Everything();
    }
    const QString strFirst = dir.filePath(QStringLiteral("first.xml"));
    const QString strSecond = dir.filePath(QStringLiteral("second.xml"));
    QVERIFY(helper.WriteConfigFile(strFirst, &cfg));

    AllPlayerConfig cfgBack;
    QVERIFY(helper.SetDefaultConfig(&cfgBack, QStringLiteral("/elsewhere")));
    QVERIFY(PlayerCfgHelper(m_strKeys).ReadConfigFile(strFirst, &cfgBack));
    QCOMPARE(Lines(Fields(cfgBack)), Lines(Fields(cfg)));
    QVERIFY(helper.WriteConfigFile(strSecond, &cfgBack));
    QByteArray baFirst = ReadBytes(strFirst);
    QByteArray baSecond = ReadBytes(strSecond);
    if (secrets) {
        const QRegularExpression sealed(QStringLiteral("(Password|>)[A-Za-z0-9+/=\"]{40,}"));
        QCOMPARE(QString::fromUtf8(baFirst).count(sealed), 2);
        baFirst = QString::fromUtf8(baFirst).replace(sealed, QStringLiteral("\\1sealed")).toUtf8();
        baSecond = QString::fromUtf8(baSecond).replace(sealed, QStringLiteral("\\1sealed")).toUtf8();
    }
    QCOMPARE(baSecond, baFirst);
}

void TstPlayerCfgHelper::secretsNeverInClear()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    AllPlayerConfig cfg = Everything();
    const QString strPath = PlayerCfgHelper::ConfigFilePath(dir.path());
    {
        LogCapture log;
        // The main window's helper: sealed with the key in the user's configuration folder.
        QVERIFY(PlayerCfgHelper().WriteConfigFile(strPath, &cfg));
        for (const QString& strLine : log.Lines()) {
            QVERIFY2(!strLine.contains(QString::fromUtf8(kPassword)) && !strLine.contains(QString::fromUtf8(kKey)),
                     qPrintable(strLine));
        }
    }
    const QString strKeyFile = CConfigLocation::UserConfigFolder() + QStringLiteral("/KeyProtect.key");
    QCOMPARE(QFileInfo(strKeyFile).size(), qint64(32));
    QCOMPARE(QFile::permissions(strKeyFile) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QByteArray baFile = ReadBytes(strPath);
    for (const QByteArray& baSecret : {QByteArray(kKey), CGbText::ToBytes(QString::fromUtf8(kKey)), QByteArray(kPassword),
                                       QByteArray("pa:ss"), QByteArray("w\xC3\xB6rd"), QByteArray("k3y")}) {
        QVERIFY2(!baFile.contains(baSecret), baSecret.constData());
    }
    QVERIFY(baFile.contains("<DecryptKey Protected=\"1\">"));
    QVERIFY(baFile.contains("<FilePath Password=\""));
    QVERIFY(baFile.contains("\">rtsp://admin@127.0.0.1:8554/live</FilePath>"));
    // The unencrypted entry carries no sealed key.
    QCOMPARE(baFile.count("Protected="), 1);

    AllPlayerConfig cfgBack;
    QVERIFY(PlayerCfgHelper(m_strKeys).ReadConfigFile(strPath, &cfgBack));
    QCOMPARE(cfgBack.vecPlaylistFiles.size(), size_t(3));
    QCOMPARE(cfgBack.vecPlaylistFiles[0].strDecryptKey, QString::fromUtf8(kKey));
    QCOMPARE(cfgBack.vecPlaylistFiles[1].strFilePath, cfg.vecPlaylistFiles[1].strFilePath);
}

void TstPlayerCfgHelper::damagedSecretDropped_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("key text changed") << QStringLiteral("key");
    QTest::newRow("password text changed") << QStringLiteral("password");
    QTest::newRow("written by another user") << QStringLiteral("user");
}

void TstPlayerCfgHelper::damagedSecretDropped()
{
    QFETCH(QString, what);
    QTemporaryDir dir;
    QTemporaryDir otherKeys;
    QVERIFY(dir.isValid() && otherKeys.isValid());
    AllPlayerConfig cfg = Everything();
    const QString strPath = PlayerCfgHelper::ConfigFilePath(dir.path());
    QVERIFY(PlayerCfgHelper(m_strKeys).WriteConfigFile(strPath, &cfg));

    QString strText = QString::fromUtf8(ReadBytes(strPath));
    QString strKeyFolder = m_strKeys;
    const QRegularExpression key(QStringLiteral("Protected=\"1\">([A-Za-z0-9+/]{10})"));
    const QRegularExpression password(QStringLiteral("Password=\"([A-Za-z0-9+/]{10})"));
    if (what == QLatin1String("user")) {
        strKeyFolder = otherKeys.path();
    } else {
        const QRegularExpressionMatch match = (what == QLatin1String("key") ? key : password).match(strText);
        QVERIFY(match.hasMatch());
        // One base64 digit changed: still base64, no longer sealed by this key.
        const int nAt = match.capturedStart(1) + 5;
        strText[nAt] = strText.at(nAt) == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
        QVERIFY(WriteBytes(strPath, strText.toUtf8()));
    }

    AllPlayerConfig cfgBack;
    LogCapture log;
    QVERIFY(PlayerCfgHelper(strKeyFolder).ReadConfigFile(strPath, &cfgBack));
    const QStringList lines = log.Lines();
    AllPlayerConfig cfgExpected = Everything();
    if (what != QLatin1String("password")) {
        cfgExpected.vecPlaylistFiles[0].strDecryptKey.clear();
    }
    if (what != QLatin1String("key")) {
        cfgExpected.vecPlaylistFiles[1].strFilePath = QStringLiteral("rtsp://admin@127.0.0.1:8554/live");
    }
    QCOMPARE(Lines(Fields(cfgBack)), Lines(Fields(cfgExpected)));
    // One line per dropped secret, naming the entry but not the secret or the user name.
    QCOMPARE(lines.size(), what == QLatin1String("user") ? 2 : 1);
    for (const QString& strLine : lines) {
        QVERIFY2(strLine.contains(QLatin1String("dropped")), qPrintable(strLine));
        QVERIFY2(!strLine.contains(QLatin1String("admin")) && !strLine.contains(QLatin1String("k3y")), qPrintable(strLine));
    }
}

// A key file that cannot be made: the file is still written, without the secrets.
void TstPlayerCfgHelper::secretThatCannotBeSealedIsLeftOut()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString strBlocker = dir.filePath(QStringLiteral("blocker"));
    QVERIFY(WriteBytes(strBlocker, "x"));
    const QString strKeyFolder = strBlocker + QStringLiteral("/keys");
    AllPlayerConfig cfg = Everything();
    const QString strPath = PlayerCfgHelper::ConfigFilePath(dir.path());
    {
        LogCapture log;
        QVERIFY(PlayerCfgHelper(strKeyFolder).WriteConfigFile(strPath, &cfg));
        // One line for each secret left out, showing neither it nor the user name.
        QCOMPARE(log.Lines().filter(QStringLiteral("not written")).size(), 2);
        for (const QString& strLine : log.Lines()) {
            QVERIFY2(!strLine.contains(QLatin1String("k3y")) && !strLine.contains(QLatin1String("pa:ss"))
                         && !strLine.contains(QString::fromUtf8("wörd")) && !strLine.contains(QLatin1String("admin")),
                     qPrintable(strLine));
        }
    }

    const QByteArray baFile = ReadBytes(strPath);
    QVERIFY(!baFile.contains("k3y"));
    QVERIFY(!baFile.contains("pa:ss"));
    QVERIFY(!baFile.contains("Protected="));
    QVERIFY(!baFile.contains("Password="));
    AllPlayerConfig cfgBack;
    QVERIFY(PlayerCfgHelper(m_strKeys).ReadConfigFile(strPath, &cfgBack));
    AllPlayerConfig cfgExpected = Everything();
    cfgExpected.vecPlaylistFiles[0].strDecryptKey.clear();
    cfgExpected.vecPlaylistFiles[1].strFilePath = QStringLiteral("rtsp://admin@127.0.0.1:8554/live");
    QCOMPARE(Lines(Fields(cfgBack)), Lines(Fields(cfgExpected)));
}

void TstPlayerCfgHelper::unparsableFileKeptAside_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("unreadable");
    QTest::newRow("cut file") << Doc(Items("<Item><FilePath>/v/a.mp4</FilePath></Item>")).left(80) << false;
    QTest::newRow("not XML") << QByteArray("PlayerSetting=1") << false;
    QTest::newRow("declaration only") << QByteArray("<?xml version=\"1.0\"?>") << false;
    QTest::newRow("a file this user cannot read") << Doc(Items("<Item><FilePath>/v/a.mp4</FilePath></Item>")) << true;
}

// A start on a file that cannot be read gives the defaults; at exit that file is kept aside and
// the new one written.
void TstPlayerCfgHelper::unparsableFileKeptAside()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, unreadable);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Open to everyone, so that the child without root's rights may rename in it.
    const QFileDevice::Permissions all = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                         | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    QVERIFY(QFile::setPermissions(dir.path(), all));
    const QString strPath = PlayerCfgHelper::ConfigFilePath(dir.path());
    QVERIFY(WriteBytes(strPath, content));
    if (unreadable) {
        QVERIFY(QFile::setPermissions(strPath, QFileDevice::WriteOwner));
    }

    const QString strFolder = dir.path();
    const QString strKeys = m_strKeys;
    const int nCode = RunInChild(
        [strFolder, strKeys] {
            PlayerCfgHelper helper(strKeys);
            AllPlayerConfig cfg;
            AllPlayerConfig cfgDefaults;
            helper.SetDefaultConfig(&cfgDefaults, strFolder);
            if (!helper.LoadConfig(&cfg, strFolder, QLocale(QLocale::English))) {
                return 1;
            }
            if (Fields(cfg) != Fields(cfgDefaults)) {
                return 2;
            }
            return helper.SaveConfig(&cfg, strFolder) ? 0 : 3;
        },
        ChildLimits{unreadable, -1});
    QCOMPARE(nCode, 0);
    QVERIFY(QFile::setPermissions(strPath + QStringLiteral(".bad"), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    QCOMPARE(ReadBytes(strPath + QStringLiteral(".bad")), content);
    AllPlayerConfig cfgBack;
    QVERIFY(PlayerCfgHelper(m_strKeys).ReadConfigFile(strPath, &cfgBack));
    QCOMPARE(EntriesOf(dir.path()), (QStringList{"GlobalConfig.xml", "PlayerConfig.xml", "PlayerConfig.xml.bad"}));
}

// A second broken file does not replace the first one kept aside.
void TstPlayerCfgHelper::keptAsideFilesAreNumbered()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString strPath = PlayerCfgHelper::ConfigFilePath(dir.path());
    PlayerCfgHelper helper(m_strKeys);
    AllPlayerConfig cfg = Everything();
    QVERIFY(WriteBytes(strPath, "<Config>"));
    QVERIFY(helper.WriteConfigFile(strPath, &cfg));
    QVERIFY(WriteBytes(strPath, "garbage"));
    QVERIFY(helper.WriteConfigFile(strPath, &cfg));
    QCOMPARE(ReadBytes(strPath + QStringLiteral(".bad")), QByteArray("<Config>"));
    QCOMPARE(ReadBytes(strPath + QStringLiteral(".bad.1")), QByteArray("garbage"));
    AllPlayerConfig cfgBack;
    QVERIFY(helper.ReadConfigFile(strPath, &cfgBack));
    QCOMPARE(Lines(Fields(cfgBack)), Lines(Fields(cfg)));
    QCOMPARE(EntriesOf(dir.path()), (QStringList{"PlayerConfig.xml", "PlayerConfig.xml.bad", "PlayerConfig.xml.bad.1"}));
}

// An earlier version's file is read, and written back as the UTF-8 it declares.
void TstPlayerCfgHelper::olderGb18030FileRewrittenAsUtf8()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString strPath = PlayerCfgHelper::ConfigFilePath(dir.path());
    const QString strVideo = QString::fromUtf8("/录像/通道 1.mp4");
    QVERIFY(WriteBytes(strPath, Doc(CGbText::ToBytes(QStringLiteral("<PlaylistFiles><Item><FilePath>%1</FilePath></Item>"
                                                                     "</PlaylistFiles>").arg(strVideo)))));
    PlayerCfgHelper helper(m_strKeys);
    AllPlayerConfig cfg;
    QVERIFY(helper.LoadConfig(&cfg, dir.path(), QLocale(QLocale::English)));
    QCOMPARE(cfg.vecPlaylistFiles.size(), size_t(1));
    QCOMPARE(cfg.vecPlaylistFiles[0].strFilePath, strVideo);
    QVERIFY(helper.SaveConfig(&cfg, dir.path()));
    const QByteArray baFile = ReadBytes(strPath);
    QVERIFY(baFile.contains(strVideo.toUtf8()));
    QVERIFY(!baFile.contains(CGbText::ToBytes(strVideo)));
    AllPlayerConfig cfgBack;
    QVERIFY(helper.LoadConfig(&cfgBack, dir.path(), QLocale(QLocale::English)));
    QCOMPARE(Lines(Fields(cfgBack)), Lines(Fields(cfg)));
}

void TstPlayerCfgHelper::writeFailsWhenFileCannotBeKeptAside()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString strPath = PlayerCfgHelper::ConfigFilePath(dir.path());
    QVERIFY(WriteBytes(strPath, "<Config>"));
    // Every name a broken file could be kept under is taken.
    QVERIFY(WriteBytes(strPath + QStringLiteral(".bad"), "0"));
    for (int i = 1; i < 100; ++i) {
        QVERIFY(WriteBytes(strPath + QStringLiteral(".bad.%1").arg(i), QByteArray::number(i)));
    }
    AllPlayerConfig cfg = Everything();
    QVERIFY(!PlayerCfgHelper(m_strKeys).WriteConfigFile(strPath, &cfg));
    QCOMPARE(ReadBytes(strPath), QByteArray("<Config>"));
    QCOMPARE(EntriesOf(dir.path()).size(), 101);
}

void TstPlayerCfgHelper::failedWriteLeavesOldFile_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("folder without write permission") << QStringLiteral("read-only");
    QTest::newRow("broken file in a folder without write permission") << QStringLiteral("read-only, broken");
    QTest::newRow("full disk") << QStringLiteral("full");
}

void TstPlayerCfgHelper::failedWriteLeavesOldFile()
{
    QFETCH(QString, how);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QFileDevice::Permissions open = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                          | QFileDevice::ReadOther | QFileDevice::ExeOther;
    QVERIFY(QFile::setPermissions(dir.path(), open));
    const QString strFolder = dir.filePath(QStringLiteral("config"));
    QVERIFY(QDir().mkdir(strFolder));
    const QString strPath = PlayerCfgHelper::ConfigFilePath(strFolder);
    const QByteArray baOld = how.endsWith(QLatin1String("broken")) ? QByteArray("<Config><Playlist")
                                                                   : Doc(Common("<Language>1</Language>"));
    QVERIFY(WriteBytes(strPath, baOld));
    // The file itself may be written by anyone: only the folder or the disk stands in the way.
    QVERIFY(QFile::setPermissions(strPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther
                                               | QFileDevice::WriteOther));
    ChildLimits limits;
    if (how == QLatin1String("full")) {
        // Room for far less than the new file: the write runs out of space half way.
        limits.bDropRoot = false;
        limits.llMaxFileBytes = 300;
    } else {
        QVERIFY(QFile::setPermissions(strFolder, open & ~QFileDevice::WriteOwner));
    }

    const QString strKeys = m_strKeys;
    const int nCode = RunInChild(
        [strPath, strKeys] {
            AllPlayerConfig cfg = Everything();
            cfg.vecPlaylistFiles.resize(1);   // no key file to make in the child
            cfg.vecPlaylistFiles[0].strDecryptKey.clear();
            return PlayerCfgHelper(strKeys).WriteConfigFile(strPath, &cfg) ? 1 : 0;
        },
        limits);
    QVERIFY(QFile::setPermissions(strFolder, open));
    QCOMPARE(nCode, 0);
    QCOMPARE(ReadBytes(strPath), baOld);
    QCOMPARE(EntriesOf(strFolder), QStringList{QStringLiteral("PlayerConfig.xml")});
}

void TstPlayerCfgHelper::loadConfig_data()
{
    QTest::addColumn<QByteArray>("player");   // PlayerConfig.xml, none when null
    QTest::addColumn<QByteArray>("global");   // GlobalConfig.xml, none when null
    QTest::addColumn<int>("system");          // QLocale::Language of the system
    QTest::addColumn<int>("language");

    const QByteArray none;
    const QByteArray global1("<Config><GlobalSetting><Language>1</Language></GlobalSetting></Config>");
    const QByteArray global2("<Config><GlobalSetting><Language>2</Language></GlobalSetting></Config>");
    const QByteArray globalNoLanguage("<Config><GlobalSetting/></Config>");
    QTest::newRow("first start on a Chinese system") << none << none << int(QLocale::Chinese) << 1;
    QTest::newRow("first start on an English system") << none << none << int(QLocale::English) << 2;
    QTest::newRow("first start on a German system") << none << none << int(QLocale::German) << 2;
    QTest::newRow("the tools' language") << none << global1 << int(QLocale::English) << 1;
    QTest::newRow("the tools' language over the system's") << none << global2 << int(QLocale::Chinese) << 2;
    QTest::newRow("tools' file without a language") << none << globalNoLanguage << int(QLocale::Chinese) << 1;
    QTest::newRow("broken tools' file") << none << QByteArray("<Config") << int(QLocale::Chinese) << 1;
    QTest::newRow("player file without a language") << Doc(Common("")) << global1 << int(QLocale::Chinese) << 2;
    QTest::newRow("player file's language") << Doc(Common("<Language>1</Language>")) << global2
                                            << int(QLocale::English) << 1;
    QTest::newRow("broken player file") << QByteArray("<Config><PlayerSetting>") << global1 << int(QLocale::English)
                                        << 1;
}

void TstPlayerCfgHelper::loadConfig()
{
    QFETCH(QByteArray, player);
    QFETCH(QByteArray, global);
    QFETCH(int, system);
    QFETCH(int, language);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    if (!player.isNull()) {
        QVERIFY(WriteBytes(PlayerCfgHelper::ConfigFilePath(dir.path()), player));
    }
    if (!global.isNull()) {
        QVERIFY(WriteBytes(dir.filePath(QStringLiteral("GlobalConfig.xml")), global));
    }
    PlayerCfgHelper helper(m_strKeys);
    AllPlayerConfig cfg = Everything();
    QVERIFY(helper.LoadConfig(&cfg, dir.path(), QLocale(QLocale::Language(system))));

    AllPlayerConfig cfgExpected;
    QVERIFY(helper.SetDefaultConfig(&cfgExpected, dir.path()));
    cfgExpected.stPlayerCfg.stCommonCfg.nLanguage = language;
    QCOMPARE(Lines(Fields(cfg)), Lines(Fields(cfgExpected)));
}

void TstPlayerCfgHelper::saveConfigWritesBothFiles()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    PlayerCfgHelper helper(m_strKeys);
    AllPlayerConfig cfg = Everything();
    QVERIFY(helper.SaveConfig(&cfg, dir.path()));
    AllGlobalConfig globalCfg{{0}};
    QVERIFY(GlobalCfgHelper().ReadConfigFile(dir.filePath(QStringLiteral("GlobalConfig.xml")), &globalCfg));
    QCOMPARE(globalCfg.stGlobalCfg.nLanguage, 1);
    AllPlayerConfig cfgBack;
    QVERIFY(helper.LoadConfig(&cfgBack, dir.path(), QLocale(QLocale::English)));
    QCOMPARE(Lines(Fields(cfgBack)), Lines(Fields(Everything())));

    // The tools' file failing does not stop the player's.
    QVERIFY(QFile::remove(dir.filePath(QStringLiteral("GlobalConfig.xml"))));
    QVERIFY(QDir().mkdir(dir.filePath(QStringLiteral("GlobalConfig.xml"))));
    cfg.stPlayerCfg.stCommonCfg.nLanguage = 2;
    QVERIFY(helper.SaveConfig(&cfg, dir.path()));
    QVERIFY(helper.LoadConfig(&cfgBack, dir.path(), QLocale(QLocale::Chinese)));
    QCOMPARE(cfgBack.stPlayerCfg.stCommonCfg.nLanguage, 2);
}

void TstPlayerCfgHelper::captureFolderFollowsConfigFolder()
{
    QCOMPARE(DefaultCapPicFolderFor(QStringLiteral("/opt/zen/")), QStringLiteral("/opt/zen/Screenshot/"));
    QCOMPARE(DefaultCapPicFolderFor(QStringLiteral("/home/u/.config/Zentravo")),
             QStringLiteral("/home/u/.config/Zentravo/Screenshot/"));
    QCOMPARE(DefaultCapPicFolder(), DefaultCapPicFolderFor(CConfigLocation::ConfigFolder()));
    PlayerCfgHelper helper(m_strKeys);
    AllPlayerConfig cfg;
    QVERIFY(helper.SetDefaultConfig(&cfg));
    QCOMPARE(cfg.stPlayerCfg.stCapPicCfg.strCapPicFolder, DefaultCapPicFolder());
    QCOMPARE(PlayerCfgHelper::ConfigFilePath(QStringLiteral("/opt/zen")), QStringLiteral("/opt/zen/PlayerConfig.xml"));
}

void TstPlayerCfgHelper::addressPassword_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("split");
    QTest::addColumn<QString>("without");
    QTest::addColumn<QString>("password");
    QTest::newRow("user and password") << "rtsp://admin:12345@10.0.0.1:554/ch1" << true << "rtsp://admin@10.0.0.1:554/ch1"
                                       << "12345";
    QTest::newRow("password holding @ and :") << "rtsp://u:p:a@ss@host/x?a=1" << true << "rtsp://u@host/x?a=1" << "p:a@ss";
    QTest::newRow("escaped password kept as written") << "rtsp://u:p%40s%2F@host" << true << "rtsp://u@host" << "p%40s%2F";
    QTest::newRow("password without user") << "rtsp://:pw@host/x" << true << "rtsp://@host/x" << "pw";
    QTest::newRow("non-ASCII password") << QString::fromUtf8("http://u:密码@host:80/") << true << "http://u@host:80/"
                                        << QString::fromUtf8("密码");
    QTest::newRow("upper-case scheme") << "RTSP://u:p@h" << true << "RTSP://u@h" << "p";
    QTest::newRow("user only") << "rtsp://admin@host/x" << false << "" << "";
    QTest::newRow("empty password") << "rtsp://admin:@host/x" << false << "" << "";
    QTest::newRow("port, no user") << "rtsp://host:554/x" << false << "" << "";
    QTest::newRow("local file with : and @") << "/home/u:p@x/a.mp4" << false << "" << "";
    QTest::newRow("empty") << "" << false << "" << "";
}

void TstPlayerCfgHelper::addressPassword()
{
    QFETCH(QString, address);
    QFETCH(bool, split);
    QFETCH(QString, without);
    QFETCH(QString, password);
    QString strWithout = QStringLiteral("untouched");
    QString strPassword = QStringLiteral("untouched");
    QCOMPARE(CAddressPassword::Split(address, strWithout, strPassword), split);
    if (!split) {
        QCOMPARE(strWithout, QStringLiteral("untouched"));
        QCOMPARE(strPassword, QStringLiteral("untouched"));
        return;
    }
    QCOMPARE(strWithout, without);
    QCOMPARE(strPassword, password);
    QString strJoined;
    QVERIFY(CAddressPassword::Join(strWithout, strPassword, strJoined));
    QCOMPARE(strJoined, address);
    QVERIFY(!CAddressPassword::Join(QStringLiteral("rtsp://host/x"), strPassword, strJoined));
    QCOMPARE(strJoined, address);
}

QTEST_GUILESS_MAIN(TstPlayerCfgHelper)
#include "tst_playercfghelper.moc"
