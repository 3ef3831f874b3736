/*
 * An empty picture first gets a white bitmap of the control's size.
 */
#include "controls.h"

TCanvas& TImage::Canvas()
{
    if (Picture.Empty())
        Picture.Bitmap().SetSize(Width(), Height());
    return Picture.Bitmap().Canvas();
}
