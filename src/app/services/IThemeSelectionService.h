#pragma once

// The interface moved to the data library, whose login service resets the theme on sign-out.
#include "data/service/IThemeSelectionService.h"
