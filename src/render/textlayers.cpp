#include "render/textlayers.h"

#include "render/rendercontext.h"

namespace velunor {

// Text along the outline and the centre block are not drawn yet.
void putalllines(RenderContext &) {}

void putcenlines(RenderContext &) {}

} // namespace velunor
