/*
 * Sets the logical and drawn positions to the same point.
 */
#include "engine/graphics/DrawObject.h"

void DrawObject::SetPosition(float x, float y, bool moveChildren)
{
    (void)moveChildren;
    mX = mDrawX = x;
    mY = mDrawY = y;
}
