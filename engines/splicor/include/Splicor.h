// Splicor, the clip and merge engine of the suite: the SPLICOR_ functions.
//
// Both jobs copy the compressed pictures as they are (the video is never re-encoded) into an MP4
// (or, for a clip, a raw H.264 stream) and block the calling thread until the file is complete,
// the job failed or it was stopped. The output is written to a temporary file beside the
// destination (an unnamed one where the file system offers it, else "<destination>.part-XXXXXXXX")
// through a 4 MiB buffer, synced to the disk (fsync) and only then renamed to the destination, so
// a failed or stopped job leaves nothing under the destination's name and no temporary file, and a
// completed one survives a crash. An existing destination is replaced only by a complete new file.
// A destination that is the same file as an input (same device and inode, whatever the path text)
// is refused.
//
// Recorded time: an MP4 output carries a creation time when its (first) source has one: a merge
// the first input's, a clip the source's creation time plus its begin (the source time that is
// the clip's 0), so that every picture keeps its recorded time. MP4 keeps whole seconds: a clip
// that begins between two seconds gets the earlier one, and its pictures' recorded times are early
// by that fraction. Without one in the source, none.
//
// A truncated MP4 (its end cut off): the packets up to the damage are used, the one cut short by
// the end of the file is left out, and the job succeeds with what is whole.
//
// Paths arrive as NUL-terminated GB18030 bytes; inputs are opened through FFmpeg's file protocol
// only, never through a demuxer that pulls in other files.
//
// Threads: no lock guards the handle. SPLICOR_GetPercent and SPLICOR_Stop may be called from any
// thread at any time, also while SPLICOR_MergeFileInList or SPLICOR_Clip runs on another thread
// with the same handle; they only read or set atomics and return at once. One job runs per handle
// at a time (a second one gets SPLICOR_ERR_BUSY). The list calls belong to the thread that owns
// the handle and are refused while a job runs.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

#if defined(_WIN32)
#define SPLICOR_API __declspec(dllexport)
#else
#define SPLICOR_API __attribute__((visibility("default")))
#endif

typedef void* SPLICOR_HANDLE;

// Results: every function returns 0 on success, else one of these.
#define SPLICOR_OK 0
#define SPLICOR_ERR_PARA 1          // bad handle or argument (null path, begin >= end, empty list)
#define SPLICOR_ERR_BUSY 2          // a job runs on this handle
#define SPLICOR_ERR_OPEN_INPUT 3    // an input is missing or does not open as a recording
#define SPLICOR_ERR_NO_VIDEO 4      // an input has no video stream
#define SPLICOR_ERR_MISMATCH 5      // the inputs cannot be joined without re-encoding the video
#define SPLICOR_ERR_SAME_FILE 6     // the output is the same file as an input
#define SPLICOR_ERR_CREATE_OUTPUT 7 // the output (or its temporary file) cannot be created
#define SPLICOR_ERR_READ 8          // an input could not be read to its end
#define SPLICOR_ERR_WRITE 9         // writing or renaming the output failed
#define SPLICOR_ERR_STOPPED 10      // SPLICOR_Stop ended the job; nothing was written
#define SPLICOR_ERR_UNSUPPORTED 11  // a stream cannot go into the output format as it is: an
                                    // encrypted recording (its scheme and key would be lost), or
                                    // one whose container leaves reordered pictures without a
                                    // presentation time (AVI, some MPEG-PS with B-pictures)
#define SPLICOR_ERR_LIST_FULL 12    // the merge list already holds SPLICOR_MAX_MERGE_FILES inputs
#define SPLICOR_ERR_MEMORY 13

#define SPLICOR_MAX_MERGE_FILES 100

// A new handle with an empty merge list; null only when memory runs out. Handles live until the
// process ends (there is no release call).
SPLICOR_API SPLICOR_HANDLE SPLICOR_CreateHandle(void);

// Empties the merge list. SPLICOR_ERR_BUSY while a job runs.
SPLICOR_API int SPLICOR_ClearMergeList(SPLICOR_HANDLE hHandle);

// Appends one input to the merge list: it keeps the path and the length (ms, used for the
// progress share when the file itself gives no duration); nReserved is ignored. Cheap: the file is
// only looked up, not opened (a missing file or a folder gives SPLICOR_ERR_OPEN_INPUT). Refused
// with SPLICOR_ERR_LIST_FULL when the list is full and SPLICOR_ERR_BUSY while a job runs.
SPLICOR_API int SPLICOR_AddToMergeList(SPLICOR_HANDLE hHandle, const char* pszPath, int nReserved,
                                       unsigned int nLengthMs);

// Joins the listed inputs, in list order, into one MP4 at pszOutputPath. Each input's pictures
// follow on from the end of the previous input's. Every input is opened and checked before anything
// is written: the video of all inputs must be the same stream kind, whatever container holds it:
// the same codec, picture size, chroma format, profile and level, and for H.264/H.265 the same
// parameter sets (else SPLICOR_ERR_MISMATCH). So a camera's MPEG-TS (Annex B parameter sets, ADTS
// sound) and MP4 (avcC/hvcC, AAC configuration) segments of one encoding join: the pictures are
// brought into one form on the way out, and ADTS sound into raw AAC. Sound: G.711 (which MP4
// cannot hold) is converted to AAC, other sound is copied; the inputs that carry sound must carry
// the same kind (codec, rate, channels, profile; else SPLICOR_ERR_MISMATCH), and an input without
// sound leaves a silent gap in the sound track. Blocks; one input alone is allowed.
SPLICOR_API int SPLICOR_MergeFileInList(SPLICOR_HANDLE hHandle, const char* pszOutputPath);

// Writes the section [nBeginMs, nEndMs) of the source to pszDstPath by stream copy (the video is
// never re-encoded). An end at or past the end of the file means to the end. The container follows
// the destination's extension: ".264"/".h264" give a raw H.264 Annex B stream (video only;
// SPLICOR_ERR_UNSUPPORTED for other codecs), everything else (".mp4", ".mov", anything) MP4.
//   MP4: the output presents exactly the section. Its first picture shown is the first at or after
//   nBeginMs, at time 0; it shows up to nEndMs, and its length is the section's. The pictures that
//   decoding needs stay in the file without being shown, marked by the MP4's edit list: those from
//   the key frame at or before nBeginMs, and after the end those that the last shown pictures refer
//   to (B-pictures). Players that follow edit lists (ours, FFmpeg's) show the section alone. Sound
//   is cut to the section.
//   Raw H.264 (no container to say what is not shown): the section starts at the key frame at or
//   before nBeginMs, so it may begin up to one group of pictures early, and it holds the pictures
//   (in decoding order) up to the first one shown at or after nEndMs, so with B-pictures it can end
//   up to the reorder depth (two pictures for our recorders) early; it never holds a picture that
//   needs one left out.
// nBeginMs >= nEndMs, or a begin at or past the end of the file, is refused with SPLICOR_ERR_PARA.
// Blocks.
SPLICOR_API int SPLICOR_Clip(SPLICOR_HANDLE hHandle, const char* pszSrcPath, unsigned int nBeginMs,
                             unsigned int nEndMs, const char* pszDstPath);

// Progress of the running (or last) job, 0..100: 0 when a job starts, never decreasing, 100 only
// once the output file is complete under its name. A merge of n inputs gives each input an equal
// share: (i + the part of input i done) x 100 / n. 0 for every valid handle, idle or busy;
// SPLICOR_ERR_PARA for a bad handle or a null pointer.
SPLICOR_API int SPLICOR_GetPercent(SPLICOR_HANDLE hHandle, int* pnPercent);

// Asks the running job to end; returns at once. The job notices within a packet (and FFmpeg's
// reads and writes are interrupted), removes its temporary file and returns SPLICOR_ERR_STOPPED
// within 100 ms. Without a running job it does nothing (the next job starts afresh): a caller
// whose worker may not have entered the job yet holds the stop itself and repeats it until the
// job has returned (the tools use the widget library's CJobStop for this).
SPLICOR_API int SPLICOR_Stop(SPLICOR_HANDLE hHandle);

#ifdef __cplusplus
}
#endif
