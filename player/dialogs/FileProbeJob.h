// One run of the media header probe on a worker thread: the path and the 2 MiB work buffer belong
// to the job, the answer goes out as a queued signal.
#pragma once

#include <QByteArray>
#include <QObject>

#include <memory>

class QThread;

class CFileProbeJob : public QObject
{
    Q_OBJECT
public:
    static const unsigned c_nBufferSize = 2 * 1024 * 1024;

    // baPath in the file system's encoding (QFile::encodeName).
    explicit CFileProbeJob(const QByteArray& baPath);

    // Makes the buffer; false when it cannot be had.
    bool Prepare();
    // Moves the job onto a thread of its own and starts it; the thread and the job delete
    // themselves when the probe is done. The job must not be touched after this call.
    bool Start(QObject* pReceiver, const char* pszSlot);

signals:
    // The probe's result code and the three codes of its record.
    void Sig_Probed(unsigned nResult, int nSystemFormat, int nVideoFormat, int nAudioFormat);

private slots:
    void On_Run();

private:
    QByteArray m_baPath;
    std::unique_ptr<unsigned char[]> m_pBuffer;
};
