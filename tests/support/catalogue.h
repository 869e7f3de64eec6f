// The media catalogue the program's resources must follow: every frame set with its frame sizes,
// and every clip with its length.
#pragma once

#include <map>
#include <optional>
#include <vector>

namespace testing_support {

struct FrameSize {
  int w, h;
};

// The frame sets by base id, sizes in id order.
inline const std::map<int, std::vector<FrameSize>>& FrameCatalogue() {
  static const std::map<int, std::vector<FrameSize>> sets = [] {
    auto same = [](int n, FrameSize s) { return std::vector<FrameSize>(n, s); };
    return std::map<int, std::vector<FrameSize>>{
        {1000, {{178, 61}, {208, 104}, {199, 155}, {200, 189}, {196, 227}, {187, 263},
                {189, 195}, {190, 203}, {198, 194}, {186, 141}, {196, 82}}},
        {1100, same(8, {121, 249})},
        {2000, {{198, 183}, {206, 182}, {208, 183}, {215, 182}, {243, 182}, {186, 182},
                {209, 183}, {217, 182}}},
        {2100, {{186, 132}, {188, 134}, {188, 133}, {190, 133}, {190, 135}, {195, 137},
                {201, 141}, {200, 140}}},
        {3000, {{102, 201}, {113, 199}, {117, 197}, {119, 181}, {104, 187}, {102, 199},
                {144, 202}, {107, 186}}},
        {3100, same(1, {132, 325})},
        {4000, {{174, 185}, {122, 183}, {173, 187}, {176, 126}, {178, 166}}},
        {5000, {{156, 209}, {162, 219}, {164, 222}, {147, 221}, {151, 221}, {162, 221},
                {167, 221}, {154, 225}}},
        {6000, same(10, {117, 146})},  {7000, same(7, {153, 176})},
        {8000, same(6, {179, 210})},   {9000, same(7, {480, 167})},
        {10000, same(2, {101, 129})},  {11000, same(5, {148, 213})},
        {12000, same(6, {112, 116})},  {13000, same(5, {125, 181})},
        {14000, same(2, {104, 69})},   {15000, same(6, {135, 146})},
        {16000, same(2, {227, 285})},  {17000, same(9, {61, 102})},
    };
  }();
  return sets;
}

// The catalogued size of frame `id`, none for an id outside the catalogue.
inline std::optional<FrameSize> CataloguedFrameSize(int id) {
  const auto& sets = FrameCatalogue();
  auto it = sets.find(id / 100 * 100);
  const int k = id % 100;
  if (it == sets.end() || k < 1 || k > static_cast<int>(it->second.size())) return std::nullopt;
  return it->second[k - 1];
}

// Clip id -> play time of its data in milliseconds.
inline const std::map<int, int>& ClipCatalogue() {
  static const std::map<int, int> clips = {
      {101, 1300}, {102, 1280}, {103, 5570}, {104, 1210}, {105, 430},  {106, 1990}, {107, 1200},
      {108, 500},  {109, 3570}, {110, 2070}, {111, 980},  {112, 1490}, {113, 1210}, {114, 1270},
      {115, 530},  {116, 440},  {117, 810},  {118, 1160}, {119, 1460}, {120, 1030}, {121, 1430},
  };
  return clips;
}

}  // namespace testing_support
