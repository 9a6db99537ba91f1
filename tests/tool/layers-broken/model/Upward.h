#pragma once
#include "model/Document.h"
#include "preview/ComponentState.h"
