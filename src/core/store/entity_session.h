#pragma once
// Creating, opening, loading and deleting an entity: the steps the open and
// new-entity windows and the main window's load take, as core operations.
#include "foundation/prompter.h"
#include "foundation/status.h"
#include "store/entity.h"

#include <string>
#include <string_view>

namespace vardelin {

inline constexpr const char* kEntityExistsMessage = "Entity Already Exists";
inline constexpr const char* kWrongPasswordMessage =
    "Wrong Password - Ensure that you\nhave the correct Case";

// Creates the files of a new entity with these control fields: record and
// index files (an empty index), the size file, and the control file last,
// marked released ("RGB"). Refuses a bad or existing code. On success
// entity.entityCode and entity.files name the new entity.
Status createEntity(Entity& entity, const std::string& code, Control control);

// Refuses data written by a newer program (size file version above ours).
Status checkDataVersion(const Entity& entity);

// An entity without a password opens whatever is typed; otherwise the
// comparison is exact and case-sensitive.
bool passwordMatches(const Control& control, std::string_view typed);

// The open-entity window's steps before the main window: file names, data
// version, control file, the in-use question, the password. Nothing is
// written.
Status openEntityForWork(Entity& entity, const std::string& code, std::string_view password,
                         Prompter& prompter);

// The main window's load: open the files, mark the entity in use ("XGB"),
// rebuild the index when its record count or code width disagrees. A record
// file cut mid-record is refused with the system check's message.
Status loadEntity(Entity& entity, Prompter& prompter);

// Deletes an entity's record, index, control and size files after the
// password check and the confirmation "You are Deleting ...". Every failure
// is shown through the prompter; one held by another running copy is refused.
Status deleteEntity(Entity& entity, const std::string& code, std::string_view password,
                    Prompter& prompter);

} // namespace vardelin
