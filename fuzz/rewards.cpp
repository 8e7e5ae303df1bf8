// "rewards.xml" and a player's rewards file over arbitrary contents (the fuzz
// build skips the checksum), then a query over what was read.
#include "fuzz/FuzzCommon.h"
#include "game/board/RewardConnector.h"
#include "game/board/Rewards.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInitOnce();
    LoadRewards(FuzzInputAsUserFile("rewards.xml", data, size));
    TRewardConnector stats;
    LoadRewardsFile(FuzzInputAsUserFile("rewards1", data, size), stats, RewardList());
    TRewardList earned;
    CollectNewRewards(nullptr, stats, earned);
    ClearRewards();
    return 0;
}
