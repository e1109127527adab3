#pragma once
// The offer service's protocol as pure functions: the request address and
// the reading of the XML reply into offers.

#include <pugixml.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ad/AdItem.h"

// The request address: https://<host>/offerWallApi.aspx with the query
// pimg=1, id, cnt, cat (percent-encoded) and type=xml, in that order.
std::string adRequestURL(const std::string& host, const std::string& placementId, unsigned count,
                         const std::string& category);

// True for a 36-character UUID text: hexadecimal groups of 8, 4, 4, 4 and 12
// joined by hyphens.
bool isPlacementId(std::string_view text);

// Longest address field taken from a reply; a longer one reads as empty.
inline constexpr std::size_t AD_MAX_URL_LENGTH = 2048;

// The offers of a reply body, one per `banner` child of the root element, in
// document order; nullopt when the body is not a well-formed XML document
// with one root element. No DTD is read and no entity defined in one is
// expanded. The parsed document is kept in `keep` when one is given.
std::optional<std::vector<AdItem>> parseAdReply(std::string_view body, pugi::xml_document* keep = nullptr);
