/*
 * Frames byte arrays one after another; a reader calls read repeatedly with the same pos.
 */
#include "util/SaveContainer.h"

#include "util/VarUint.h"

bool SaveContainer::append(std::string_view bytes, std::string& out) {
    if (bytes.size() > MAX_LENGTH) return false;
    out.push_back(static_cast<char>(MARKER));
    // Five bytes give V = 11, so 0C 0B comes first. MAX_LENGTH gives exactly VarUint::MAX, so
    // encode cannot fail here.
    VarUint::encode(static_cast<std::uint32_t>(bytes.size()) * 2 + 1, out);
    out.append(bytes);
    return true;
}

std::optional<std::string_view> SaveContainer::read(std::string_view in, std::size_t& pos) {
    std::size_t at = pos;
    if (at >= in.size() || static_cast<unsigned char>(in[at]) != MARKER) return std::nullopt;
    ++at;
    const auto v = VarUint::decode(in, at);
    if (!v || (*v & 1u) == 0) return std::nullopt;  // an even V is no inline byte array
    const std::size_t length = *v >> 1;
    if (length > in.size() - at) return std::nullopt;  // checked against the real size first
    // Moved only after the last check, so a failed read can be retried elsewhere.
    pos = at + length;
    return in.substr(at, length);
}
