// The shared handle of a decoded picture.
#include "Media.h"

extern "C" {
#include <libavutil/frame.h>
}

namespace Dravix {

FramePtr NewFrame()
{
    return FramePtr(av_frame_alloc(), [](AVFrame* p) { av_frame_free(&p); });
}

FramePtr RefFrame(const AVFrame* pSrc)
{
    FramePtr f = NewFrame();
    if (f && pSrc != nullptr && av_frame_ref(f.get(), pSrc) < 0) {
        f.reset();
    }
    return f;
}

} // namespace Dravix
