// Records that the play area hands to the main window and the dialogs, and back.
#pragma once

#include "PlayHelper.h"   // FILE_INFO_SYNC, MOVIXA_SYSTEM_TIME

#include <QImage>
#include <QMetaType>
#include <QString>

#include <cstdint>

enum MediaType
{
    MEDIA_TYPE_NONE = 0,   // a local file not analysed yet
    MEDIA_TYPE_FILE = 1,
    MEDIA_TYPE_URL = 2,
};

enum TransmitMode
{
    TRANSMIT_MODE_TCP = 0,
    TRANSMIT_MODE_UDP = 1,
    TRANSMIT_MODE_HTTP = 2,
};

enum PlayState
{
    PLAY_STATE_CLOSED = 0,
    PLAY_STATE_PLAYING = 1,
    PLAY_STATE_PAUSED = 2,
    PLAY_STATE_STOPPED = 3,
    PLAY_STATE_OPENED = 4,
};

// The request to open one playlist entry in a play window.
struct OpenInfo
{
    int nMediaType = MEDIA_TYPE_NONE;
    QString strFilePath;        // path or network address
    bool bIsEncrypt = false;
    QString strDecryptKey;
    bool bFileInfoReady = false;   // the file information, and so bIsEncrypt, is known
    int nTransmitMode = TRANSMIT_MODE_TCP;
    int nPort = 0;
};

struct PlayProgress
{
    unsigned int nPlayedTime = 0;   // seconds played
    unsigned int nTotalTime = 0;    // length in seconds
    bool bHasProgress = false;
};

// File information and thumbnail of one playlist entry, made by the thumbnail worker.
struct Item_FileInfo
{
    int nMediaType = MEDIA_TYPE_NONE;
    QString strFilePath;
    int nTransmitMode = TRANSMIT_MODE_TCP;
    int nPort = 0;
    bool bIsEncrypt = false;
    FILE_INFO_SYNC stFileTime{};
    int nFileTime = 0;             // seconds
    bool bFileInfoReady = false;
    unsigned long long ullFileSize = 0;
    QString strDecryptKey;
    bool bFailed = false;
    QImage imgThumbnail;
    PlayProgress stPlayProgress;
};

// One play window taking part in synchronised playback; copied by value.
struct SyncPlayItem
{
    int nWndIndex = 0;             // 0..15
    int lPort = -1;
    QString strFilePath;
    FILE_INFO_SYNC stFileTime{};
    unsigned long long ullStartTimeStamp = 0;   // seconds since 0001-01-01 00:00:00
    unsigned long long ullEndTimeStamp = 0;
};

// The watermark a play window keeps for the watermark dialog: 64 bytes, the first 17 as the
// engine's watermark callback delivers them.
struct WatermarkInfo
{
    // Second bits 0..5, minute 6..11, hour 12..16, day 17..21, month 22..25, year - 2000 26..31;
    // 0 means no watermark.
    uint32_t dwGlobalTime = 0;
    uint32_t dwDeviceSN = 0;
    uint8_t byMac[6] = {};
    uint8_t byDeviceType = 0;
    uint8_t byDeviceInfo = 0;
    uint8_t byChannel = 0;
    uint8_t byReserved[47] = {};
};
static_assert(sizeof(WatermarkInfo) == 64, "the watermark record is 64 bytes");

// What a play window shows, for the file-information dialog.
struct PlayWndFileInfo
{
    QString strFilePath;
    int nFrameRate = 0;
    int nPicWidth = 0;
    int nPicHeight = 0;
};

// How a play window fits its picture (picture proportion).
enum ImageScaleMode
{
    IMAGE_SCALE_MODE_FILL = 0,
    IMAGE_SCALE_MODE_PICTURE = 1,   // the picture's own proportion (initial)
    IMAGE_SCALE_MODE_4_3 = 2,
    IMAGE_SCALE_MODE_16_9 = 3,
};

// The display size a play window was last set to; 0 none.
enum PlayWndPrecentMode
{
    PLAY_WND_PRECENT_NONE = 0,
    PLAY_WND_PRECENT_ORIGINAL = 1,
    PLAY_WND_PRECENT_DOUBLE = 2,
    PLAY_WND_PRECENT_HALF = 3,
    PLAY_WND_PRECENT_QUARTER = 4,
};

// Rotation codes, handed to the engine unchanged.
enum RotateAngle
{
    ROTATE_ANGLE_NONE = -1,
    ROTATE_ANGLE_LEFT_90 = 0,
    ROTATE_ANGLE_RIGHT_90 = 1,
    ROTATE_ANGLE_180 = 2,
};

// Private-data overlays a play window switches (bits of its overlay mask).
enum RenderPrivateDataType
{
    RENDER_PRIVATE_ANA_INTEL_DATA = 1,
    RENDER_PRIVATE_MD = 2,
    RENDER_PRIVATE_ADD_POS = 4,
};

Q_DECLARE_METATYPE(OpenInfo)
Q_DECLARE_METATYPE(PlayProgress)
Q_DECLARE_METATYPE(SyncPlayItem)
Q_DECLARE_METATYPE(MOVIXA_SYSTEM_TIME)
Q_DECLARE_METATYPE(Item_FileInfo*)
Q_DECLARE_METATYPE(QImage*)
