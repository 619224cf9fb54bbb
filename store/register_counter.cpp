/*
 * Ties the string "PictureFit" to its class in the caller's registry.
 */
#include "store/register_counter.h"

#include "store/picture_fit.h"

void RegisterCounter(eng::TypeRegistry& types) { types.add<PictureFit>("PictureFit"); }
