#include "entryfixture.h"
