#include "recording/DocumentEngine.h"
#include "rendering/PageRenderer.h"
