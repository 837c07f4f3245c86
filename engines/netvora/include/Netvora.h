// Netvora: the network stream client. One conversation per handle: connect to a camera's
// rtsp:// address, then deliver the stream header and its packets on the client's own thread.
//
// Stream bytes handed to the data callback are in the format of NetvoraStream.h.
// All functions may be called from any thread, but the calls for one handle must not overlap
// (the programs make them from the GUI thread). From inside a callback of a handle, Wtc_SetTimeout
// works, Wtc_Open, Wtc_SetTransmitMode and Wtc_SetMsgCallBack are refused, and Wtc_Close and
// Wtc_Destroy only stop the delivery (WTC_ERR_STATE): the handle must still be closed or
// destroyed from outside. Credentials in an address never reach a log line of ours, nor FFmpeg's
// at its default levels (its debug and trace output shows requests as they are sent).
#pragma once

#if defined(_WIN32)
#define WTC_API extern "C" __declspec(dllexport)
#elif defined(__cplusplus)
#define WTC_API extern "C" __attribute__((visibility("default")))
#else
#define WTC_API __attribute__((visibility("default")))
#endif

// Results. 0 is success; every failure is negative (the high bit is set on the codes below).
#define WTC_OK                      0
#define WTC_ERR_FAIL                (-1)                  // any failure not named below
#define WTC_ERR_PROTOCOL_UNSUPPORT  ((int)0x80000002u)    // the address is not rtsp://
#define WTC_ERR_TIMEOUT             ((int)0x80000004u)    // no answer within the time-out
#define WTC_ERR_AUTH                ((int)0x80000006u)    // the server refused the credentials (401/403)
#define WTC_ERR_COMPONENT           ((int)0x80000010u)    // the streaming component could not start
#define WTC_ERR_HANDLE              ((int)0x80000020u)    // unknown handle
#define WTC_ERR_STATE               ((int)0x80000040u)    // call not allowed in this state (e.g. open twice)
#define WTC_ERR_REFUSED             ((int)0x80000080u)    // connection refused or host unreachable
#define WTC_ERR_NO_STREAM           ((int)0x80000100u)    // the server offers no audio or video stream

// Transmit modes of Wtc_SetTransmitMode.
#define WTC_TRANSMIT_TCP   0   // RTSP, media interleaved on the RTSP connection
#define WTC_TRANSMIT_UDP   1   // RTSP, media over RTP/UDP
#define WTC_TRANSMIT_HTTP  2   // RTSP tunnelled over HTTP on the port given with the mode

// Data types of the data callback.
#define WTC_DATA_HEADER  0     // the stream header; always first, once per successful Wtc_Open
#define WTC_DATA_VIDEO   1     // one video packet
#define WTC_DATA_AUDIO   2     // one audio packet

// Message types of the message callback. Each is reported at most once per conversation, and
// after either of them no more data arrives.
#define WTC_MSG_STREAM_END   1 // the server ended the stream (RTCP BYE) and still answers on the session
#define WTC_MSG_STREAM_LOST  2 // the connection closed under the stream, broke, or stalled longer than
                               // the time-out (reported once the time-out has passed without data)

// Data callback, on the client's thread: handle, data type, bytes (valid only during the call),
// their length, the user pointer given to Wtc_Open.
typedef void (*WTC_DATA_CALLBACK)(int nHandle, int nDataType, const char* pBuf, int nLen, void* pUser);
// Message callback, on the client's thread: handle, message type, a short plain text saying why
// (never containing credentials; may be null), its length, the user pointer.
typedef void (*WTC_MSG_CALLBACK)(int nHandle, int nMsgType, const char* pContent, int nContentLen, void* pUser);

// Creates a conversation for an address rtsp://[user:password@]host[:port]/path given as 8-bit
// text (GB18030; an address is ASCII in practice). nReserved: pass 0; it is not used.
// The address is only stored here; an unsupported scheme is reported by Wtc_Open.
// Returns a handle >= 0, or -1 for a null or empty address, one longer than 4096 bytes or holding
// a control character, or when 256 conversations are held already.
WTC_API int Wtc_Create(const char* pszUrl, int nReserved);

// Chooses the transport (WTC_TRANSMIT_*). nPort is used by HTTP only: the tunnel is made to that
// port of the address's host (0 keeps the address's port, or 80 when it has none); it is ignored
// for TCP and UDP. Default TCP. Returns 0, or -1 for an unknown handle, a mode outside 0..2, a
// port outside 0..65535, or an open conversation.
WTC_API int Wtc_SetTransmitMode(int nHandle, int nMode, int nPort);

// Time-out in milliseconds for connecting (Wtc_Open as a whole) and for a stalled read once
// streaming (which then reports WTC_MSG_STREAM_LOST). Default 5000; values are clamped to
// 100..60000. Returns 0, or -1 for an unknown handle.
WTC_API int Wtc_SetTimeout(int nHandle, int nTimeoutMs);

// Sets the message callback (null removes it). Takes effect for the next Wtc_Open.
// Returns 0, or -1 for an unknown handle or an open conversation.
WTC_API int Wtc_SetMsgCallBack(int nHandle, WTC_MSG_CALLBACK pfnMsg, void* pUser);

// Connects and blocks until the stream's description is read, its media set up and its first
// pictures seen (so the header can carry their size), or until failure, all bounded by the
// time-out; a stream whose first picture is slower than that is delivered with sizes 0 in the
// header. Returns 0 on success; then the client's own thread calls pfnData (may be null) with the
// header (WTC_DATA_HEADER) first and each audio or video packet after it, as libavformat demuxes
// it (H.264/H.265: one access unit; a picture is handed on once the next one begins, one picture
// of delay). Packets read while connecting come right after the header. On failure returns one
// of the negative codes above and nothing is delivered. A running conversation gives
// WTC_ERR_STATE; one that ended (message 1 or 2, or Wtc_Close) may be opened again and starts
// with a new header.
// Of the media the server describes, only audio and video are set up, at most the first four of
// them, and the first video and the first audio among those are delivered (header and packets);
// a description listing thousands of media costs no more than one listing two.
// Only the protocols the job needs are used: rtsp, rtp, udp, tcp, and http for the tunnel.
// An address with a blank in it fails with WTC_ERR_FAIL.
WTC_API int Wtc_Open(int nHandle, WTC_DATA_CALLBACK pfnData, void* pUser);

// Stops the delivery: returns only when the client's thread has ended, so no callback of this
// handle runs once it has returned. A short TEARDOWN is sent (bounded to 300 ms). Returns 0 (also
// when the conversation was not open), or -1 for an unknown handle.
WTC_API int Wtc_Close(int nHandle);

// Closes when needed and frees the handle; the handle is invalid afterwards. Returns 0, or -1
// for an unknown handle.
WTC_API int Wtc_Destroy(int nHandle);
