#pragma once
// Zipped sending: the entity's files packed into one archive in the work
// directory, which then becomes the only attachment.
#include "foundation/status.h"
#include "mail/mail_message.h"
#include "store/entity.h"

namespace vardelin {

enum class ZipKind { None, Zipped, AutoLoad };

// Closes the entity's files, replaces the archive "zip<code>.DAM" (for
// auto-load renamed to "zip<code>.ZAM"), reopens the entity and points the
// message at the archive. A zip failure gives "Zip File Error [<code>]".
Status attachArchive(Entity& entity, ZipKind kind, OutgoingMessage& message);

} // namespace vardelin
