/*
 * Builds the Chinese text table and gives keyed access to its fields. The table is one constant
 * object, made on the first getInstance() call and shared by reference from then on. Code that
 * knows a key at compile time reads the field directly. Code that has the key as a string goes
 * through find(), which searches the name and pointer pairs that entries() makes from the key list
 * macro.
 */
#include "game/data/TextCfg.h"

namespace game {

const TextCfg& TextCfg::getInstance() {
    // Designated initializers must follow the order in which the fields are declared, or the code
    // does not compile. A field left out does compile and becomes an empty string, so a new key
    // needs its line here too. Some rule numbers are plain text, not "{0}": 120 seconds and 9
    // rivals in mode_classicDesc, 24 levels with a reward level every 4 in mode_levelDesc.
    // Changing those rules elsewhere does not change these sentences.
    static const TextCfg instance{
        .cover_btnPlay = "开始",
        .cover_btnSpeed = "速度",
        .cover_btnUpgrade = "成长",
        .cover_inputField = "请输入名字...",
        .mode_classic = "经典模式",
        .mode_survival = "清图模式",
        .mode_level = "闯关模式",
        .skin_unlockTitle = "解锁条件",
        .skin_taskDesc1 = "经典模式取得第一名 {0}次",
        .skin_taskDesc2 = "玩{0}次清图模式",
        .skin_taskDesc3 = "清图模式中进度超过{0}%",
        .skin_taskDesc4 = "玩{0}次关卡模式",
        .skin_taskDesc5 = "关卡模式中通关{0}个关卡",
        .skin_taskCurDesc1 = "最高分 {0}%",
        .skin_costDesc = "花费{0}个金币解锁",
        .skin_haveDesc = "已拥有",
        .skin_adDesc = "免费领取",
        .skin_adGetText = "领取",
        .skinGet_desc = "恭喜你获得了一个新皮肤",
        .level_title = "关卡",
        .loading_classicDesc = "在规定时间内获得第1名",
        .loading_survivalDesc = "尽量吞噬更多的建筑",
        .loading_levelDesc = "吞噬掉所有植物",
        .game_addTimeTip = "游戏时间+{0}",
        .game_swallowEnemyTip = "成功吞噬对手 +{0}",
        .gameUI_timeTitle = "时间",
        .gameUI_rankTitle = "排行",
        .gameUI_highestScoreTitle = "最高分",
        .classicOver_title = "游戏结束",
        .classicOver_rankTitle = "我的排名",
        .clearOver_title = "时间结束",
        .clearOver_desc = "当前地图清理进度: ",
        .levelOver_title = "游戏结束",
        .levelOver_rankTitle = "我的排名",
        .levelOver_desc = "当前地图清理进度: ",
        .cover_btnSkin = "皮肤",
        .cover_btnAd = "免费金币",
        .cover_btnSignIn = "签到",
        .cover_quitAsk = "确定要退出游戏吗?",
        .common_yes = "确定",
        .common_no = "取消",
        .mode_title = "选择模式",
        .mode_classicDesc = "与9位对手比拼,120秒内成为第1名",
        .mode_survivalDesc = "独自一人,120秒内吞掉整座城市",
        .mode_levelDesc = "24个关卡,每4关一个奖励关",
        .skin_title = "皮肤",
        .signIn_title = "每日签到",
        .signIn_day = "第{0}天",
        .signIn_btnGet = "签到",
        .gift_title = "恭喜获得",
        .gift_btnGet = "领取",
        .store_title = "免费金币",
        .store_desc = "观看视频即可获得{0}个金币",
        .store_btnAd = "观看视频",
        .result_btnClose = "继续",
        .cover_saveWarning = "进度无法保存: ",
        .cover_saveNoFolder = "没有可用的存档文件夹",
        .cover_saveReadOnlyFolder = "存档文件夹是只读的",
        .cover_saveReadOnlyFile = "存档文件属于其他用户或无法写入",
        .cover_saveDiskFull = "磁盘已满",
        .cover_saveBusy = "另一个游戏窗口正在使用存档文件",
        .cover_saveFailed = "存档文件无法写入",
        .pause_title = "已暂停",
        .pause_btnResume = "继续游戏",
        .pause_btnSettings = "设置",
        .pause_btnLeave = "退出对局",
        .settings_title = "设置",
        .settings_music = "音乐",
        .settings_sounds = "音效",
        .settings_language = "语言",
        .settings_on = "开",
        .settings_off = "关",
        .settings_langChinese = "中文",
        .settings_langEnglish = "English",
        .ad_picture = "广告",
        .ad_rewardedCaption = "看完视频即可获得奖励",
        .ad_interstitialCaption = "广告",
        .ad_note = "演示广告",
        .fps_label = "{0} 帧/秒",
        .app_anotherCopy = "游戏已在别处打开。请先关闭它，再重新启动。",
        .result_firstPlace = "恭喜你获得第一名！",
        .result_placeSt = "你获得了第{0}名",
        .result_placeNd = "你获得了第{0}名",
        .result_placeRd = "你获得了第{0}名",
        .result_placeTh = "你获得了第{0}名",
        .result_timeUp = "时间到！你清理了{0}",
        .result_cityCleared = "你吞下了整座城市！",
        .result_levelCleared = "恭喜过关！",
        .result_levelNotPassed = "只有第一名才能过关，你清理了{0}",
        .result_newBest = "新纪录！",
    };
    return instance;
}

std::array<std::pair<std::string_view, const std::string*>, TextCfg::kKeyCount> TextCfg::entries()
    const {
// The # operator turns the key into its own name, so the string and the member address come from
// one token and cannot drift apart.
#define DEVOUR_TEXT_ENTRY(key) std::pair<std::string_view, const std::string*>{#key, &key},
    // The pointers lead into this object, so they hold as long as the table does; for the shared
    // instance that is until the program exits.
    return {{DEVOUR_TEXT_KEYS(DEVOUR_TEXT_ENTRY)}};
#undef DEVOUR_TEXT_ENTRY
}

// Compares the key with each name in turn, case-sensitively, on pairs rebuilt for each call. An
// unknown key gives nullptr, so the result must be tested before it is dereferenced.
const std::string* TextCfg::find(std::string_view key) const {
    for (const auto& [name, text] : entries()) {
        if (name == key) return text;
    }
    return nullptr;
}

}  // namespace game
