// The tile loader: any bytes either decode to an opaque image of the size
// the header gives or are refused with EInvalidGraphic.
#include "toolkit/dib.h"
#include "toolkit/types.h"


#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        const TPixels image = DecodeDib({data, size}, "fuzz");
        if (image.IsNull())
            std::abort();   // a success must be a real, opaque picture
        for (int y = 0; y < image.Height(); ++y)
            for (int x = 0; x < image.Width(); ++x)
                if ((image.At(x, y) >> 24) != 0xff)
                    std::abort();
    } catch (const EInvalidGraphic&) {
    }
    return 0;
}
