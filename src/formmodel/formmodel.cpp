#include "formmodel.h"
