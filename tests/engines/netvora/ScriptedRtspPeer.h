// A scripted RTSP server on 127.0.0.1 for what a real server will not do: it answers every request
// with success, describes the media it is given, sends no media at all, and counts the requests.
// One connection at a time, on its own thread; stops on destruction.
#pragma once

#include <QByteArray>
#include <QList>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

// Plays a server that agrees to everything and then stays silent. Start binds the socket and
// launches a thread in which Serve accepts one client and Converse cuts its bytes into requests,
// each answered by Answer. Every wait goes through WaitReadable, so the stop flag set by the
// destructor is noticed within about 100 ms.
class CScriptedRtspPeer
{
public:
    // sdp: the body of the DESCRIBE answer.
    explicit CScriptedRtspPeer(const QByteArray& sdp) : m_sdp(sdp) {}
    ~CScriptedRtspPeer()
    {
        // The flag comes first so that the join can end, and the listening socket is closed after
        // the join because the thread still polls it until then.
        m_bStop = true;
        if (m_thread.joinable()) {
            m_thread.join();
        }
        if (m_nListen >= 0) {
            ::close(m_nListen);
        }
    }

    // Listens on a free port of 127.0.0.1; false when that fails.
    bool Start()
    {
        m_nListen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t nLen = sizeof(addr);
        // The port in addr is 0, so bind picks a free one and getsockname writes the chosen number
        // back into addr. On failure the socket stays open until the destructor closes it.
        if (m_nListen < 0 || ::bind(m_nListen, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 ||
            ::listen(m_nListen, 4) != 0 || ::getsockname(m_nListen, reinterpret_cast<sockaddr*>(&addr), &nLen) != 0) {
            return false;
        }
        m_nPort = ntohs(addr.sin_port);
        // Started last, when socket and port are already set, so the thread sees them complete.
        m_thread = std::thread([this]() { Serve(); });
        return true;
    }

    int Port() const { return m_nPort; }
    int Setups() const { return m_nSetups.load(); }

private:
    // Waits up to 100 ms for fd to be readable; false when the peer is stopping.
    bool WaitReadable(int nFd, bool* pReady)
    {
        // A hang-up or socket error also makes poll return above zero; the recv that follows then
        // reports it and ends the conversation.
        pollfd p{nFd, POLLIN, 0};
        *pReady = ::poll(&p, 1, 100) > 0;
        return !m_bStop;
    }

    void Serve()
    {
        while (!m_bStop) {
            bool bReady = false;
            if (!WaitReadable(m_nListen, &bReady)) {
                return;
            }
            if (bReady) {
                const int nFd = ::accept4(m_nListen, nullptr, nullptr, SOCK_CLOEXEC);
                if (nFd >= 0) {
                    // Runs until this client leaves or the peer stops; further clients wait in the
                    // listen queue meanwhile.
                    Converse(nFd);
                    ::close(nFd);
                }
            }
        }
    }

    void Converse(int nFd)
    {
        // Keeps bytes between reads, since TCP may split one request over several reads or bring
        // several in one.
        QByteArray in;
        char buf[4096];
        while (!m_bStop) {
            bool bReady = false;
            if (!WaitReadable(nFd, &bReady)) {
                return;
            }
            if (!bReady) {
                continue;
            }
            const ssize_t n = ::recv(nFd, buf, sizeof(buf), 0);
            if (n <= 0) {
                return;
            }
            in.append(buf, int(n));
            int nEnd;
            while ((nEnd = in.indexOf("\r\n\r\n")) >= 0) {
                const QByteArray request = in.left(nEnd);
                // Drops the request and the four bytes of its blank line; what remains is the
                // start of the next one. Request bodies are not expected.
                in.remove(0, nEnd + 4);
                const QByteArray answer = Answer(request);
                // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a
                // signal that would end the test process.
                if (::send(nFd, answer.constData(), size_t(answer.size()), MSG_NOSIGNAL) != answer.size()) {
                    return;
                }
            }
        }
    }

    // Finds a field without regard to case. For "CSeq: 2" it skips five characters and trims " 2"
    // to "2", which also removes the carriage return left by splitting at line feeds. A missing
    // field gives an empty value.
    static QByteArray Header(const QByteArray& request, const char* pszName)
    {
        for (const QByteArray& line : request.split('\n')) {
            if (line.toLower().startsWith(QByteArray(pszName).toLower() + ':')) {
                return line.mid(int(strlen(pszName)) + 1).trimmed();
            }
        }
        return QByteArray();
    }

    QByteArray Answer(const QByteArray& request)
    {
        // The client matches answers to requests by this number, so it must be echoed.
        QByteArray answer = "RTSP/1.0 200 OK\r\nCSeq: " + Header(request, "CSeq") + "\r\n";
        if (request.startsWith("OPTIONS")) {
            answer += "Public: OPTIONS, DESCRIBE, SETUP, PLAY, TEARDOWN\r\n";
        } else if (request.startsWith("DESCRIBE")) {
            answer += "Content-Type: application/sdp\r\nContent-Length: " + QByteArray::number(m_sdp.size()) +
                      "\r\n\r\n" + m_sdp;
            // Returns early because the blank line is already written and the body must be the
            // last thing sent.
            return answer;
        } else if (request.startsWith("SETUP")) {
            ++m_nSetups;
            // The client's own transport line is sent back unchanged, so whatever way of receiving
            // it asks for counts as accepted.
            answer += "Session: 12345678\r\nTransport: " + Header(request, "Transport") + "\r\n";
        } else {
            answer += "Session: 12345678\r\n";
        }
        return answer + "\r\n";
    }

    QByteArray m_sdp;
    int m_nListen = -1;
    int m_nPort = 0;
    std::atomic<bool> m_bStop{false};
    std::atomic<int> m_nSetups{0};
    std::thread m_thread;
};
