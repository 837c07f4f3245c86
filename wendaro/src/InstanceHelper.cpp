/*
 * Lets the first instance of a program own a local socket, so that a later one can find it and ask
 * it to bring its window forward. Init has to come first, since CheckRuning does nothing without
 * the name. CheckRuning then either sends the request and returns true, or tries to listen and
 * returns false. The answering side runs in the event loop and needs this object alive, as its
 * handlers use the window class and title stored by Init.
 */
#include "InstanceHelper.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QWidget>

#include <unistd.h>

namespace {

// The line feed ends the request; the receiver waits for it before it reads.
const char c_szRaiseRequest[] = "raise\n";
const int c_nWaitMs = 1000;

} // namespace

CInstanceHelper::CInstanceHelper()
    : m_pServer(nullptr)
{
}

CInstanceHelper::~CInstanceHelper()
{
    if (m_pServer != nullptr) {
        m_pServer->close();
        delete m_pServer;
        m_pServer = nullptr;
    }
}

bool CInstanceHelper::Init(QString strSemaphoreName, QString strClassName, QString strWindowTitle)
{
    if (strSemaphoreName.isEmpty() || strClassName.isEmpty() || strWindowTitle.isEmpty()) {
        return false;
    }
    m_strSemaphoreName = strSemaphoreName;
    m_strClassName = strClassName;
    m_strWindowTitle = strWindowTitle;
    return true;
}

QString CInstanceHelper::ServerNameFor(const QString& strSemaphoreName)
{
    // The user's runtime folder is private to the user (mode 0700), so nobody else can take or
    // answer the name. The file name keeps only harmless characters of the caller's name, and a
    // hash of the whole name keeps names apart that differ only in the dropped characters.
    QString strDir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    QString strUser;
    if (strDir.isEmpty()) {
        strDir = QDir::tempPath();
        // The temp folder is shared by users, so the user id keeps their names apart: user 1000
        // adds "-1000".
        strUser = QString("-%1").arg(uint(getuid()));
    }
    QString strSafe;
    // The cut to 40 characters keeps the path short, as a Unix socket path has room for only about
    // a hundred bytes.
    for (QChar ch : strSemaphoreName.left(40)) {
        const bool bKeep = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9')
                           || ch == '-' || ch == '_' || ch == '.';
        strSafe += bKeep ? ch : QChar('_');
    }
    // Names such as "a/b" and "a:b" both turn into "a_b"; 12 hex digits of the hash tell them
    // apart.
    const QByteArray baHash =
        QCryptographicHash::hash(strSemaphoreName.toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
    return strDir + "/" + strSafe + "-" + QString::fromLatin1(baHash) + strUser + ".instance";
}

bool CInstanceHelper::CheckRuning()
{
    if (m_pServer != nullptr) {
        return false;
    }
    if (m_strSemaphoreName.isEmpty()) {
        return false;
    }
    const QString strServerName = ServerNameFor(m_strSemaphoreName);

    // Two instances starting at the same moment take turns here, so exactly one becomes first.
    QLockFile lockFile(strServerName + ".lock");
    lockFile.setStaleLockTime(10000);
    // A failed lock is only logged and the check goes on. A lock that was taken is held until the
    // function returns, so the next instance asks only once this one is listening.
    if (!lockFile.tryLock(5000)) {
        qDebug("CInstanceHelper::CheckRuning() QLockFile::tryLock Fail error=%d", int(lockFile.error()));
    }

    if (AskRunningInstance(strServerName)) {
        return true;
    }

    // Nobody answers: a socket file left behind by an instance that ended abnormally is removed.
    QLocalServer::removeServer(strServerName);
    QLocalServer* pServer = new QLocalServer();
    pServer->setSocketOptions(QLocalServer::UserAccessOption);
    if (!pServer->listen(strServerName)) {
        qDebug("CInstanceHelper::CheckRuning() QLocalServer::listen Fail error=%d, %s", int(pServer->serverError()),
               qPrintable(pServer->errorString()));
        delete pServer;
        return false;
    }
    m_pServer = pServer;
    // With the server as context object the handler ends with it, and the destructor deletes the
    // server before the members go.
    QObject::connect(m_pServer, &QLocalServer::newConnection, m_pServer, [this]() {
        while (m_pServer->hasPendingConnections()) {
            QLocalSocket* pSocket = m_pServer->nextPendingConnection();
            if (pSocket == nullptr) {
                break;
            }
            auto readRequest = [this, pSocket]() {
                if (!pSocket->canReadLine()) {
                    // A peer that sends more than 64 bytes without a line feed is cut off, so its
                    // data can't pile up.
                    if (pSocket->bytesAvailable() > 64) {
                        pSocket->abort();
                    }
                    return;
                }
                const QByteArray baLine = pSocket->readLine(64);
                if (baLine == c_szRaiseRequest) {
                    RaiseOwnWindow();
                }
                pSocket->disconnectFromServer();
            };
            QObject::connect(pSocket, &QLocalSocket::readyRead, pSocket, readRequest);
            QObject::connect(pSocket, &QLocalSocket::disconnected, pSocket, &QObject::deleteLater);
            // The request may have arrived before readyRead was connected, so it is looked for
            // once by hand.
            readRequest();
        }
    });
    return false;
}

bool CInstanceHelper::AskRunningInstance(const QString& strServerName)
{
    QLocalSocket socket;
    socket.connectToServer(strServerName);
    if (!socket.waitForConnected(c_nWaitMs)) {
        return false;
    }
    socket.write(c_szRaiseRequest);
    // The connection alone shows that an instance is listening, so a failed write still returns
    // true.
    if (!socket.waitForBytesWritten(c_nWaitMs)) {
        qDebug("CInstanceHelper::AskRunningInstance() QLocalSocket::write Fail error=%d", int(socket.error()));
    }
    socket.disconnectFromServer();
    return true;
}

void CInstanceHelper::RaiseOwnWindow()
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        return;
    }
    const QByteArray baClass = m_strClassName.toLatin1();
    const QList<QWidget*> listWidgets = QApplication::topLevelWidgets();
    for (QWidget* pWidget : listWidgets) {
        if (!pWidget->inherits(baClass.constData()) || pWidget->windowTitle() != m_strWindowTitle) {
            continue;
        }
        if (pWidget->isMinimized()) {
            // Only the minimised bit is cleared, so a maximised window comes back maximised.
            pWidget->setWindowState(pWidget->windowState() & ~Qt::WindowMinimized);
            pWidget->show();
        }
        pWidget->raise();
        pWidget->activateWindow();
        return;
    }
}
