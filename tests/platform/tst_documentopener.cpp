// Opening a document or folder through the desktop; a handler for "file" URLs stands in for the
// desktop's programs, so nothing is started.
#include "DocumentOpener.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

class CUrlRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> m_listOpened;
public slots:
    void Open(const QUrl& url) { m_listOpened << url; }
};

class TstDocumentOpener : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void opensLocalDocuments_data();
    void opensLocalDocuments();
    void refused_data();
    void refused();

private:
    QTemporaryDir m_dirTemp;
    CUrlRecorder m_recorder;
};

void TstDocumentOpener::initTestCase()
{
    QVERIFY(m_dirTemp.isValid());
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_recorder, "Open");
}

void TstDocumentOpener::init()
{
    m_recorder.m_listOpened.clear();
}

void TstDocumentOpener::cleanupTestCase()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

void TstDocumentOpener::opensLocalDocuments_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("folder");
    QTest::newRow("user manual") << "Zentravo V7.1.0_EN.pdf" << false;
    QTest::newRow("non-ASCII and quote") << QString::fromUtf8("说明 \"手册\".pdf") << false;
    QTest::newRow("output folder") << QString::fromUtf8("合并 output") << true;
}

void TstDocumentOpener::opensLocalDocuments()
{
    QFETCH(QString, name);
    QFETCH(bool, folder);
    const QString strPath = m_dirTemp.filePath(name);
    if (folder) {
        QVERIFY(QDir().mkpath(strPath));
    } else {
        QFile file(strPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QVERIFY(CDocumentOpener::Open(strPath));
    QCOMPARE(m_recorder.m_listOpened, QList<QUrl>{QUrl::fromLocalFile(strPath)});
}

void TstDocumentOpener::refused_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("stream address") << "rtsp://127.0.0.1:8554/live";
    QTest::newRow("web address") << "https://127.0.0.1/manual.pdf";
    QTest::newRow("missing file") << "/nonexistent/zentravo/Zentravo V7.1.0_CN.pdf";
    QTest::newRow("empty") << "";
}

void TstDocumentOpener::refused()
{
    QFETCH(QString, path);
    QVERIFY(!CDocumentOpener::Open(path));
    QVERIFY(m_recorder.m_listOpened.isEmpty());
}

QTEST_MAIN(TstDocumentOpener)
#include "tst_documentopener.moc"
