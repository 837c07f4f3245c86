// Starts and stops the GStreamer RTSP server of tests/fixtures/rtsp_server.py on 127.0.0.1.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <csignal>

// Owns one server process from Start to Stop. Start blocks until the server reports its port or
// the wait ends, after which Port and Error tell how it went. The destructor stops a server that
// is still running, so a test that returns early leaves none behind.
class CRtspPeer
{
public:
    ~CRtspPeer() { Stop(); }

    // Starts the server with the given arguments; true once it printed the port it listens on.
    bool Start(const QStringList& args, const QString& strSourceDir)
    {
        m_nPort = 0;
        m_process.setProgram(QStringLiteral("/usr/bin/python3"));
        m_process.setArguments(QStringList{strSourceDir + QStringLiteral("/tests/fixtures/rtsp_server.py")} + args);
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start();
        if (!m_process.waitForStarted(5000)) {
            return false;
        }
        QElapsedTimer timer;
        timer.start();
        QByteArray out;
        while (timer.elapsed() < 10000 && m_process.state() == QProcess::Running) {
            m_process.waitForReadyRead(200);
            // Output is gathered across reads, since a line can arrive in pieces. The number is
            // parsed only once its line end is there, or "PORT 85" could be taken for a whole
            // port.
            out += m_process.readAllStandardOutput();
            int nAt = out.indexOf("PORT ");
            int nEnd = nAt < 0 ? -1 : out.indexOf('\n', nAt);
            if (nEnd > 0) {
                // For "PORT 8554\n" at 0 the line end is at 9, so 9 - 0 - 5 = 4 characters are
                // taken from position 5: 8554.
                m_nPort = out.mid(nAt + 5, nEnd - nAt - 5).trimmed().toInt();
                return m_nPort > 0;
            }
        }
        m_strError = QString::fromLocal8Bit(m_process.readAllStandardError());
        return false;
    }

    int Port() const { return m_nPort; }
    QString Error() const { return m_strError; }
    qint64 Pid() const { return m_process.processId(); }

    // Freezes the server without closing its sockets, as a hung camera would.
    void Freeze() { if (Pid() > 0) ::kill(pid_t(Pid()), SIGSTOP); }

    void Stop()
    {
        if (m_process.state() == QProcess::NotRunning) {
            return;
        }
        ::kill(pid_t(Pid()), SIGCONT);
        m_process.terminate();
        if (!m_process.waitForFinished(3000)) {
            m_process.kill();
            m_process.waitForFinished(3000);
        }
    }

private:
    QProcess m_process;
    int m_nPort = 0;
    QString m_strError;
};
