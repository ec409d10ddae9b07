#include "arcsearch/arcsearch.h"
