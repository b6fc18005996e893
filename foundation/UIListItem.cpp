/*
 * Registers the base row itself, so a row needs no subclass.
 */
#include "foundation/UIListItem.h"

#include "platform/resources/Template.h"

REGISTER_COMPONENT(UIListItem, UIListItem) {}
