// Dravix, the playback engine of the suite: the Movixa_ functions.
//
// Ports: a port is an int in 0..MOVIXA_MAX_PORTS-1, -1 meaning none. Movixa_GetPort hands out the
// lowest free one; Movixa_FreePort returns it (a freed port is reused). Every user owns its own
// port. Movixa_FreePort(-1) and calls on an idle port are harmless (they fail, nothing happens).
//
// Results: a BOOL is int; non-zero is success, except Movixa_SetStreamOpenMode,
// Movixa_OpenStreamAdvanced and Movixa_InputData, which return exactly 1 on success. After a
// failing call Movixa_GetLastError(port) gives one of the MOVIXA_ERR_* codes below.
//
// Texts: paths arrive as GB18030 bytes and are opened as UTF-8 file names. Local files open
// through FFmpeg's file protocol only and never through a demuxer that pulls in other files.
//
// Threads: each port with a file that plays (or is paused) has one demux/decode thread that also
// times the presentation; a second short-lived thread builds the frame index after Movixa_OpenFile.
// Callbacks run on these engine threads, never on the GUI thread, and never while the engine
// holds a lock that a call of the caller could need; a callback may call any Movixa_ function
// (on its own port Movixa_Stop too, but not Movixa_OpenFile, Movixa_CloseFile or Movixa_FreePort,
// which are refused there with MOVIXA_ERR_ORDER). Once Movixa_Stop, Movixa_CloseFile, Movixa_CloseStream or Movixa_FreePort
// has returned, no callback of that port runs or will run. Every function may be called from any
// thread.
//
// Window handles: the "window" of Movixa_Play and Movixa_SetDisplayRegion is a QWidget*. The
// render sink installs an event filter on it and paints the latest picture into it (scaled in the
// engine's thread to the widget's size; the widget's own paint is replaced while a picture is
// shown). Draw callbacks get a QPainter* (as MOVIXA_HDC) that paints on the widget's picture, in
// widget pixel coordinates, on the engine's thread.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

#if defined(_WIN32)
#define MOVIXA_API __declspec(dllexport)
#else
#define MOVIXA_API __attribute__((visibility("default")))
#endif

#ifndef MOVIXA_NO_WINDOWS_TYPES
// The names the callers use for the engine's argument types.
typedef int BOOL;
typedef void* HWND;   // a QWidget*
typedef void* HDC;    // a QPainter*
#endif

typedef void* MOVIXA_HWND; // a QWidget*, or null
typedef void* MOVIXA_HDC;  // a QPainter*

#define MOVIXA_MAX_PORTS 64

// Movixa_SetStreamOpenMode
#define STREAME_REALTIME 0
#define STREAME_FILE 1

// Movixa_SetSecretKey key types
#define MOVIXA_SECRET_KEY_AES 1

// Movixa_RenderPrivateData types
#define MOVIXA_RENDER_ANA_INTEL_DATA 1
#define MOVIXA_RENDER_MD 2
#define MOVIXA_RENDER_ADD_POS 4

// Picture types of MOVIXA_DISPLAY_INFO / MOVIXA_FRAME_INFO nType and of the conversions.
#define MOVIXA_T_YV12 3 // planar YUV 4:2:0, Y then U then V, tightly packed (I420)
#define MOVIXA_T_AUDIO16 101

// Error codes of Movixa_GetLastError.
#define MOVIXA_NOERROR 0
#define MOVIXA_ERR_PARA 1            // an argument is out of range or null
#define MOVIXA_ERR_ORDER 2           // the call does not fit the port's state (e.g. nothing open)
#define MOVIXA_ERR_TIMER 3
#define MOVIXA_ERR_DEC_VIDEO 4       // the video cannot be decoded
#define MOVIXA_ERR_DEC_AUDIO 5
#define MOVIXA_ERR_ALLOC_MEMORY 6
#define MOVIXA_ERR_OPEN_FILE 7       // the file does not open or holds no playable video
#define MOVIXA_ERR_CREATE_OBJ 8      // a thread or a decoder could not be created
#define MOVIXA_ERR_BUF_OVER 11       // the caller's buffer is too small / the stream buffer is full
#define MOVIXA_ERR_NO_AUDIO_DEVICE 12
#define MOVIXA_ERR_NOT_SUPPORT 14
#define MOVIXA_ERR_PORT 15           // no such port, or no free port
#define MOVIXA_ERR_WRONG_KEY 16      // encrypted recording and the key is missing or wrong
#define MOVIXA_ERR_INDEX_NOT_READY 17 // the frame index is still being built
#define MOVIXA_ERR_SEEK 18           // the position lies outside the readable part of the file
#define MOVIXA_ERR_NOT_YET 19        // reserved (every function is available)
#define MOVIXA_ERR_IO 20             // a file cannot be written

// Recorded date and time: seven unsigned 32-bit fields, 28 bytes.
typedef struct MOVIXA_SYSTEM_TIME
{
    unsigned int dwYear;
    unsigned int dwMonth;
    unsigned int dwDay;
    unsigned int dwHour;
    unsigned int dwMin;
    unsigned int dwSec;
    unsigned int dwMillisecond;
} MOVIXA_SYSTEM_TIME;

// A rectangle of the picture in picture pixels; right and bottom are exclusive.
typedef struct MOVIXA_RECT
{
    int left;
    int top;
    int right;
    int bottom;
} MOVIXA_RECT;

#ifndef MOVIXA_NO_WINDOWS_TYPES
typedef MOVIXA_RECT RECT;
#endif

// Handed to the display callback once per newly shown picture.
typedef struct MOVIXA_DISPLAY_INFO
{
    int nPort;
    char* pBuf;     // the picture, I420 tightly packed at the decoded size; valid during the call
    int nBufLen;    // nWidth * nHeight * 3 / 2
    int nWidth;
    int nHeight;
    int nStamp;     // the picture's time in milliseconds from the file start
    int nType;      // MOVIXA_T_YV12
    void* nUser;    // the user value given at registration
    int nReserved;
} MOVIXA_DISPLAY_INFO;

// Handed to the decode callback for every decoded picture.
typedef struct MOVIXA_FRAME_INFO
{
    int nWidth;
    int nHeight;
    int nStamp;     // milliseconds from the file start
    int nType;      // MOVIXA_T_YV12 for pictures
    int nFrameRate; // frames per second, rounded
    unsigned int dwFrameNum; // 0-based index of the picture
} MOVIXA_FRAME_INFO;

// Handed to the watermark callback.
typedef struct MOVIXA_WATERMARK_INFO
{
    unsigned char* pDataBuf; // 17 bytes: packed time, serial (both 32-bit, little endian), MAC (6),
                             // device type, device information, channel (one byte each)
    unsigned int nSize;      // 17
    unsigned int nReserved;
} MOVIXA_WATERMARK_INFO;

// Handed to Movixa_OpenStreamAdvanced.
typedef struct MOVIXA_STREAM_HEAD_INFO
{
    int nHeadType;  // 1
    int nHeadLen;   // bytes at pHeadBuf
    char* pHeadBuf; // the stream header as the network client delivered it
} MOVIXA_STREAM_HEAD_INFO;

// Image-enhancement parameters: 18 ints; nModuFlag holds the module flags (bits 0..7).
typedef struct MOVIXA_VIE_PARA_CONFIG
{
    int nModuFlag;
    int anPara[17];
} MOVIXA_VIE_PARA_CONFIG;

// Callback types. pUser is the value given at registration; registering a null function removes
// the callback.
typedef void (*MOVIXA_DISPLAY_CB)(MOVIXA_DISPLAY_INFO* pstDisplayInfo);
typedef void (*MOVIXA_DRAW_CB)(int nPort, MOVIXA_HDC hDc, void* pUser);
typedef void (*MOVIXA_DEC_CB)(int nPort, const char* pBuf, int nSize, MOVIXA_FRAME_INFO* pFrameInfo,
                              void* pUser, int nReserved);
typedef void (*MOVIXA_FILE_END_CB)(int nPort, void* pUser);
typedef void (*MOVIXA_FILE_REF_CB)(int nPort, void* pUser);
typedef void (*MOVIXA_WATERMARK_CB)(int nPort, MOVIXA_WATERMARK_INFO* pWatermarkInfo, void* pUser);
typedef void (*MOVIXA_ENC_CHANGE_CB)(int nPort, void* pUser);
// Analysis overlay data: (port, painter, data, data length, user). Ordinary recordings carry no
// analysis data, so it is never called.
typedef void (*MOVIXA_IVS_DRAW_CB)(int nPort, MOVIXA_HDC hDc, const char* pData, int nDataLen,
                                   void* pUser);

// ---- ports ----------------------------------------------------------------------------------

// Fills *pPort with a free port (at least MOVIXA_MAX_PORTS exist). A fresh port is in file mode.
MOVIXA_API BOOL Movixa_GetPort(int* pPort);
// Closes whatever the port holds (joining its threads) and frees it.
MOVIXA_API BOOL Movixa_FreePort(int nPort);
// The last error of the port (MOVIXA_ERR_*); for an invalid port the last error of the calling
// thread's last call with an invalid port.
MOVIXA_API unsigned int Movixa_GetLastError(int nPort);
// Four version bytes, most significant first: major, minor, revision, build.
MOVIXA_API unsigned int Movixa_GetSdkVersion(void);

// ---- opening --------------------------------------------------------------------------------

// STREAME_FILE (1) or STREAME_REALTIME (0); only while nothing is open. Returns exactly 1.
MOVIXA_API BOOL Movixa_SetStreamOpenMode(int nPort, unsigned int nMode);
// nKeyType 1, nKeyLen 128 (bits): pSecretKey holds 16 bytes, the AES-128 key of a recording with
// common encryption. Copied; lasts until Movixa_CloseFile or Movixa_FreePort. Never logged.
MOVIXA_API BOOL Movixa_SetSecretKey(int nPort, int nKeyType, const char* pSecretKey, int nKeyLen);
// Opens a recording (MP4/MOV, MPEG-TS, MPEG-PS, AVI, Matroska; H.264, H.265 and the other video
// codecs of FFmpeg). A file already open on the port is closed first. The first picture is decoded
// during the open: a recording whose pictures cannot be decoded fails (MOVIXA_ERR_DEC_VIDEO), an
// encrypted one with a missing or wrong key fails with MOVIXA_ERR_WRONG_KEY. After success the frame
// index is built in the background; the file-reference callback fires once when it is complete
// (delivered while the port plays or is paused). Pictures are numbered by their presentation
// times; in AVI and MPEG-PS, whose packets lack reliable ones, by counting pictures from a key
// picture (times then are number x picture duration).
MOVIXA_API BOOL Movixa_OpenFile(int nPort, const char* szFileName);
MOVIXA_API BOOL Movixa_CloseFile(int nPort);
// Accepted and stored. A damaged first picture fails the open (that is how a wrong key shows);
// later damaged pictures are shown as the decoder conceals them, whatever the setting (0 or 1).
MOVIXA_API BOOL Movixa_SkipErrorData(int nPort, int bSkip);

// ---- playback -------------------------------------------------------------------------------

// hWnd: the QWidget* to render into, or null to decode without showing (callbacks still fire).
// From opened or stopped it starts at frame 0, from paused it resumes in place; while playing it
// only changes the window. Every Play resets the speed to 1x. Fails with nothing open.
MOVIXA_API BOOL Movixa_Play(int nPort, MOVIXA_HWND hWnd);
// nPause 1 holds the current picture (paused before the first one, that one is shown and held),
// 0 resumes. Only while playing or paused (MOVIXA_ERR_ORDER otherwise: an opened or stopped port
// is started with Movixa_Play, Movixa_OneByOne or a seek).
MOVIXA_API BOOL Movixa_Pause(int nPort, unsigned int nPause);
// Ends playback (joining the port's thread), keeps the file open, clears the picture.
MOVIXA_API BOOL Movixa_Stop(int nPort);
// One speed step up / down: levels -4..4, factor 2^level (1/16..16), clamped (at the limit the
// call succeeds and nothing changes). Sound is heard only at 1x forward.
MOVIXA_API BOOL Movixa_Fast(int nPort);
MOVIXA_API BOOL Movixa_Slow(int nPort);
// Shows the next picture and stays paused there; from any state with a file (from opened or
// stopped: picture 0). Fails at the last picture. A seek on an opened or stopped port likewise
// starts it paused on the target.
MOVIXA_API BOOL Movixa_OneByOne(int nPort);
// Shows the previous picture and stays paused there. Needs the frame index (else
// MOVIXA_ERR_INDEX_NOT_READY); the group of pictures is decoded once and kept (at most 256 MB of
// decoded pictures a port, 1 GB for all ports together; beyond 128 MB a port's pictures are kept
// packed without loss where that pays: a 1080p group of 250 fits where they pack to a fifth), so
// further steps back inside it are served from that cache. Forward play lets the kept pictures go
// as it passes them.
MOVIXA_API BOOL Movixa_OneByOneBack(int nPort);
// Plays backwards from the picture shown (from the last picture when opened or stopped), at the
// speed steps of Movixa_Fast/Slow (reset to 1x here). Needs the frame index (else
// MOVIXA_ERR_INDEX_NOT_READY). One group of pictures is decoded forward from its key picture and
// shown in reverse, within the bytes of Movixa_OneByOneBack's cache; the part before the pictures
// held is decoded while they are shown. Without a display callback and zoom the pictures are held
// at the size the regions show them; paused, the decoded picture takes its place again (for the
// snapshots). Above 2x only key pictures are shown, paced by their recorded distance. At picture 0
// the port pauses there; no file-end callback. Movixa_Play afterwards goes forwards from the same
// picture. Not for streams.
MOVIXA_API BOOL Movixa_ReversePlay(int nPort);
// Synchronisation group: 0 joins group 0, -1 leaves it (a port with a file). Members are paced by
// recorded time (Movixa_GetSystemTime): the group's clock is the recorded time of the next picture
// of its slowest member that plays and has not ended; a member shows a picture only when it is not
// ahead of that clock (half a picture of slack), so members stay within one picture of each other.
// A recording that starts later shows its first picture at once and holds it until the clock
// reaches it; an ended or paused member holds its picture and does not hold the others; a member
// without a creation time plays by itself. Members are still played, paused and sought one by one.
// Leaving takes effect at once.
MOVIXA_API BOOL Movixa_SetSycGroup(int nPort, int nGroup);

// ---- position -------------------------------------------------------------------------------

// Frame-exact: 0-based picture number (refused when >= the total). Works while playing and
// paused (the new picture is shown and the display callback fires once) and right after Play.
MOVIXA_API BOOL Movixa_SetCurrentFrameNum(int nPort, unsigned int nFrameNum);
// Frame-exact to the picture shown at nTime milliseconds from the start.
MOVIXA_API BOOL Movixa_SetPlayedTimeEx(int nPort, unsigned int nTime);
// Whole seconds of the file, truncated.
MOVIXA_API unsigned int Movixa_GetFileTime(int nPort);
// Number of pictures: duration x frame rate until the frame index is complete, then exact. Pictures
// an MP4 edit list hides (decoded only to reach the first shown one) are neither shown nor counted:
// numbers, times, seeks and the recorded time start at the first shown picture.
MOVIXA_API unsigned int Movixa_GetFileTotalFrames(int nPort);
// Seconds from the start of the picture shown.
MOVIXA_API unsigned int Movixa_GetPlayedTime(int nPort);
// 0-based number of the picture shown; 0xFFFFFFFF before the first.
MOVIXA_API unsigned int Movixa_GetCurrentFrameNum(int nPort);
// Recorded date and time (local time) of the picture shown: the container's creation time plus the
// picture's time from the start of the video. Fails for a recording without creation time.
MOVIXA_API BOOL Movixa_GetSystemTime(int nPort, MOVIXA_SYSTEM_TIME* pstSystemTime);
// Decoded size of the pictures (not rotated): of the picture shown, else of the first picture
// decoded by Movixa_OpenFile; fails with nothing open or (stream) before the first picture.
MOVIXA_API BOOL Movixa_GetPictureSize(int nPort, int* pWidth, int* pHeight);
// Key frame positions, from the frame index (MOVIXA_ERR_INDEX_NOT_READY before it is complete).
// nValue is a picture number when nType is 1 and milliseconds from the start when nType is 2;
// nReserved must be 0. GetKeyFramePos succeeds when a key picture lies at or before the position,
// GetNextKeyFramePos when one lies after it (else MOVIXA_ERR_PARA).
MOVIXA_API BOOL Movixa_GetKeyFramePos(int nPort, unsigned int nValue, unsigned int nType,
                                      unsigned int nReserved);
MOVIXA_API BOOL Movixa_GetNextKeyFramePos(int nPort, unsigned int nValue, unsigned int nType,
                                          unsigned int nReserved);

// ---- sound ----------------------------------------------------------------------------------

// Switches the port's sound on / off (several ports may sound at once). Fails with
// MOVIXA_ERR_NO_AUDIO_DEVICE when there is no audio output; playback goes on.
MOVIXA_API BOOL Movixa_PlaySoundShare(int nPort);
MOVIXA_API BOOL Movixa_StopSoundShare(int nPort);
// 0..65535.
MOVIXA_API BOOL Movixa_SetVolume(int nPort, unsigned short nVolume);
// nCoefficient 0..100: the sound is amplified by 1 + nCoefficient / 100, with clipping.
MOVIXA_API BOOL Movixa_AdjustWaveAudio(int nPort, int nCoefficient);

// ---- snapshots and conversion ---------------------------------------------------------------

// The current decoded picture (without zoom) as a 24-bit BMP file image / a JPEG file image.
// Fails (MOVIXA_ERR_BUF_OVER, nothing written past nBufSize) when the buffer is too small.
MOVIXA_API BOOL Movixa_GetBMP(int nPort, unsigned char* pBitmap, unsigned int nBufSize,
                              unsigned int* pBmpSize);
MOVIXA_API BOOL Movixa_GetJPEG(int nPort, unsigned char* pJpeg, unsigned int nBufSize,
                               unsigned int* pJpegSize);
// I420 (nType 3, nSize = w x h x 3 / 2) to a BMP image in a buffer / a BMP or JPEG file; BT.601
// limited range. Thread-safe, need no port. Errors go to the calling thread's invalid-port error.
MOVIXA_API BOOL Movixa_ConvertToBmp(const char* pBuf, int nSize, int nWidth, int nHeight, int nType,
                                    unsigned char* pBmpBuf, int nBmpBufSize, int* pBmpSize);
MOVIXA_API BOOL Movixa_ConvertToBmpFile(const char* pBuf, int nSize, int nWidth, int nHeight,
                                        int nType, const char* sFileName);
MOVIXA_API BOOL Movixa_ConvertToJpegFile(const char* pBuf, int nSize, int nWidth, int nHeight,
                                         int nType, const char* sFileName);

// ---- display --------------------------------------------------------------------------------

// Region 0: pSrcRect is the part of the picture shown in the main window (null: the whole
// picture); hDestWnd replaces the window of Movixa_Play when not null. Region 1: the whole picture
// into a second widget hDestWnd (the zoom overview). bEnable 0 switches region 1 off / region 0
// back to the whole picture.
MOVIXA_API BOOL Movixa_SetDisplayRegion(int nPort, unsigned int nRegionNum, MOVIXA_RECT* pSrcRect,
                                        MOVIXA_HWND hDestWnd, int bEnable);
// Re-render the last picture of region 0 / of the given region with the current settings and call
// its draw callback again. Asynchronous and coalesced; never fires the display callback.
MOVIXA_API BOOL Movixa_RefreshPlay(int nPort);
MOVIXA_API BOOL Movixa_RefreshPlayEx(int nPort, unsigned int nRegionNum);
// Colour per region (0 main, 1 overview), values 0..128, 64 neutral, applied to every picture
// shown, to redraws of a paused one, and (region 0) to snapshots:
//   brightness  Y + (b - 64) x 2;   contrast  (Y - 16) x c / 64 + 16;
//   saturation  U, V around 128 scaled by s / 64;   hue  U, V rotated by (h - 64) / 64 x 180 degrees.
// It works on the picture at the widget's size, so it costs little.
MOVIXA_API BOOL Movixa_SetColor(int nPort, unsigned int nRegionNum, int nBrightness, int nContrast,
                                int nSaturation, int nHue);
MOVIXA_API BOOL Movixa_GetColor(int nPort, unsigned int nRegionNum, int* pBrightness, int* pContrast,
                                int* pSaturation, int* pHue);
// Rotation per region: -1 none, 0 left 90 degrees, 1 right 90, 2 180. Region 0's rotation also
// turns snapshots. The display region rectangle of region 0 is given on the turned picture;
// Movixa_GetPictureSize stays the decoded size.
MOVIXA_API BOOL Movixa_SetRotateAngle(int nPort, unsigned int nRegionNum, int nAngle);
// 0 decode every picture, 1 skip non-reference B pictures, 2 skip all B pictures, while playing
// forwards (seeks and steps always decode what they need). Containers numbered by counting
// pictures (AVI, MPEG-PS) decode every picture regardless.
MOVIXA_API BOOL Movixa_ThrowBFrameNum(int nPort, unsigned int nNum);
// 0, 1 or 2: stored. Pictures are shown as decoded (no blending of neighbouring pictures).
MOVIXA_API BOOL Movixa_MotionFlow(int nPort, unsigned int nMode);
// nIntelType one of MOVIXA_RENDER_*, bTrue 0/1: stored. Ordinary recordings carry no analysis,
// motion or POS data, so nothing is drawn.
MOVIXA_API BOOL Movixa_RenderPrivateData(int nPort, int nIntelType, int bTrue);
// Image enhancement: the flags and parameters are stored; the enhancement itself is not applied
// (the defaults leave it off). VIE_SetRegion accepts only region 0 with a null rectangle (the
// whole picture).
MOVIXA_API BOOL Movixa_VIE_SetModuConfig(int nPort, int nModuFlag, int bEnable);
MOVIXA_API BOOL Movixa_VIE_SetRegion(int nPort, int nRegNum, MOVIXA_RECT* pRect);
MOVIXA_API BOOL Movixa_VIE_SetParaConfig(int nPort, const MOVIXA_VIE_PARA_CONFIG* pParaConfig);
// One parameter of the enhancement block: nParaIndex 1..17 (anPara[nParaIndex - 1]), stored.
MOVIXA_API BOOL Movixa_SetVIEDynamicParam(int nPort, int nParaIndex, int nValue);

// ---- callbacks (accepted on an idle port; a null function removes one) ----------------------

MOVIXA_API BOOL Movixa_SetDisplayCallBackEx(int nPort, MOVIXA_DISPLAY_CB DisplayCBFun, void* nUser);
// Draw callback of region 0.
MOVIXA_API BOOL Movixa_RegisterDrawFun(int nPort, MOVIXA_DRAW_CB DrawFun, void* nUser);
// Draw callback of a region (0 main, 1 overview).
MOVIXA_API BOOL Movixa_RegisterDrawFunEx(int nPort, int nRegionNum, MOVIXA_DRAW_CB DrawFunEx,
                                         void* nUser);
// pDest and nDestSize are not used (pass 0, 0).
MOVIXA_API BOOL Movixa_SetDecCallBackExMend(int nPort, MOVIXA_DEC_CB DecCBFun, char* pDest,
                                            int nDestSize, void* nUser);
MOVIXA_API BOOL Movixa_SetFileEndCallback(int nPort, MOVIXA_FILE_END_CB FileEndCallback, void* pUser);
MOVIXA_API BOOL Movixa_SetFileRefCallBack(int nPort, MOVIXA_FILE_REF_CB pFileRefDone, void* nUser);
// Watermark: an H.264/H.265 SEI user-data-unregistered message with the UUID
// 5a454e54-5241-564f-574d-41524b303031 ("ZENTRAVOWMARK001") whose payload is the 17-byte watermark
// record, as the bytes themselves or written as (at least) 34 hexadecimal digits. The callback fires
// for every decoded picture that carries one, files and streams alike.
MOVIXA_API BOOL Movixa_SetCheckWatermarkCallBack(int nPort, MOVIXA_WATERMARK_CB funCheckWatermark,
                                                 void* nUser);
// Accepted; the recordings played here never change their encryption type during playback, so it
// is never called.
MOVIXA_API BOOL Movixa_SetEncTypeChangeCallBack(int nPort, MOVIXA_ENC_CHANGE_CB funEncChange,
                                                void* nUser);
MOVIXA_API BOOL Movixa_RegisterIVSDrawFunCB(int nPort, MOVIXA_IVS_DRAW_CB IVSDrawFun, void* pUser);

// ---- stream mode (fed by the network client) -------------------------------------------------

// Stream mode (after Movixa_SetStreamOpenMode(port, STREAME_REALTIME)): the header and packets are
// the network client's format (engines/netvora/include/NetvoraStream.h). nProtocolType 1;
// pstStreamHeadInfo the header; nBufPoolSize the most bytes of packets held. A second header on an
// open stream (a reconnect) replaces the stream. Movixa_Play may come before the header: pictures
// show once data comes, each as soon as it is decoded (one decoder thread, no extra buffering); the
// recorded time of a live picture is when its packet arrived. No file-end or file-reference
// callbacks, no positions. Returns exactly 1 on success.
MOVIXA_API BOOL Movixa_OpenStreamAdvanced(int nPort, int nProtocolType,
                                          MOVIXA_STREAM_HEAD_INFO* pstStreamHeadInfo,
                                          unsigned int nBufPoolSize);
// One packet; any thread. Returns exactly 1 when taken, 0 when refused: no header yet
// (MOVIXA_ERR_ORDER), not a packet of the stream (MOVIXA_ERR_PARA), buffer full
// (MOVIXA_ERR_BUF_OVER, at once, never waiting).
MOVIXA_API BOOL Movixa_InputData(int nPort, const char* pBuf, unsigned int nSize);
MOVIXA_API BOOL Movixa_CloseStream(int nPort);

#ifdef __cplusplus
}
#endif
