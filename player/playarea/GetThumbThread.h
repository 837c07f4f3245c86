// The playlist's worker for file information and thumbnails: takes (path, key) requests one at a
// time, analyses the file, plays it on its own engine port without a window until the first
// picture, shrinks that to 96 x 64 and hands the result over through a one-slot mailbox: the
// worker fills the slot, clears m_bFileInfoTaken and emits Sig_FileInfoReady; TakeFileInfo (GUI
// thread) empties it and sets the flag again, and only then is the next request taken.
//
// A result is failed only when the file is missing or the engine will not open or play it; a file
// without recorded time is a valid entry without a time range, and an encrypted file without its
// key is reported encrypted, not failed.
#pragma once

#include "PlayAreaRecords.h"
#include "ThumbRequestList.h"

#include "Dravix.h"

#include <QImage>
#include <QThread>

#include <atomic>

class GetThumbThread : public QThread
{
    Q_OBJECT
public:
    GetThumbThread();
    ~GetThumbThread() override;

    // False for an empty path. A queued request of the same path is replaced.
    bool AppendFile(QString strFilePath, QString strDecryptKey);
    bool PrependFile(QString strFilePath, QString strDecryptKey);
    bool RemoveFile(QString strFilePath);
    bool ClearFiles();
    int GetQueuedCount() { return m_ThumbRequestList.GetCount(); }
    // Hands over the waiting result (all but the image and the progress) and swaps the thumbnail
    // into *pImage. False for a null pointer, or when no result is waiting.
    bool TakeFileInfo(Item_FileInfo* pFileInfo, QImage* pImage);
    // Sets the stop request and waits for the loop to end (the request in hand finishes first).
    bool Stop();

    static void DecCallBack(int nPort, const char* pBuf, int nSize, MOVIXA_FRAME_INFO* pFrameInfo, void* pUser,
                            int nReserved);
    static void FileEndCallback(int nPort, void* pUser);
    bool SeveDecData(const char* pBuf, int nSize, MOVIXA_FRAME_INFO* pFrameInfo);
    void SetDecDataDone() { m_bDecDataDone = true; }

    static constexpr int c_nThumbWidth = 96;
    static constexpr int c_nThumbHeight = 64;
    // The wait for the first picture: this many waits of c_nDecWaitStepMs.
    static constexpr int c_nDecWaitSteps = 80;
    static constexpr int c_nDecWaitStepMs = 50;
    static constexpr int c_nIdleStepMs = 100;

signals:
    void Sig_FileInfoReady();
    // Declared for the playlist's connections; the worker itself never emits it.
    void Sig_UpdateThumbnail(QString strFilePath, QImage* pimgThumbnail, Item_FileInfo* pFileInfo);

protected:
    void run() override;

private:
    // The steps of one request, filling the result as they go.
    struct Result
    {
        bool bFailed = false;
        bool bIsEncrypt = false;
        int nFileTime = 0;
        unsigned long long ullFileSize = 0;
        FILE_INFO_SYNC stFileTime{};
    };
    void HandleRequest(const ThumbRequest& request);
    bool ReadFileFacts(const QString& strFilePath, Result* pResult);
    bool RegisterCallBacks();
    void SetKey(const QString& strDecryptKey);
    void DecodeFirstPicture(const QString& strFilePath, Result* pResult);
    void PublishResult(const ThumbRequest& request, const Result& result);

    int m_lPort = -1;
    std::atomic<bool> m_bDecDataDone{false};
    std::atomic<bool> m_bNeedThumbnail{false};
    QString m_strCurFilePath;
    unsigned char* m_pBmpBuf = nullptr;
    int m_nBmpBufSize = 0;
    unsigned char* m_pDownSmpBuf = nullptr;
    int m_nDownSmpBufSize = 0;
    QImage m_imgThumbnail;
    Item_FileInfo m_stFileInfo;
    std::atomic<bool> m_bFileInfoTaken{true};
    std::atomic<bool> m_bStop{false};
    ThumbRequestList m_ThumbRequestList;
};
