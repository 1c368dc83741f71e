#pragma once
// What a header needs to say that its types are designer data: the JSON type, the decoder
// and field-list templates, and the context, all only declared. The decoding machinery
// itself (Codec.h, Fields.h) is for the files that describe or register types.
#include <nlohmann/json_fwd.hpp>

#include "platform/assets/DecodeContext.h"
#include "platform/core/Color.h"
#include "platform/core/Math.h"

namespace platform {

using Json = nlohmann::json;

template <class T>
class Fields;

template <class T, class Enable = void>
struct Codec;

// Enumerations name their values in order: EnumNames<E>::names[i] is value i.
template <class E>
struct EnumNames;

}  // namespace platform
