/*
 * Defines the virtual destructor through which scene items delete their payloads.
 */
#include "scenegraphitem.h"

namespace NimborIndoorMap {

SceneGraphItemPayload::~SceneGraphItemPayload() = default;

}
