#include "game/data/TextCfg.h"

namespace game {

const TextCfg& TextCfg::getInstance() {
    static const TextCfg instance;
    return instance;
}

TextCfg::TextCfg()
    : cover_btnPlay("开始"),
      cover_btnSpeed("速度"),
      cover_btnUpgrade("成长"),
      cover_inputField("请输入名字..."),
      mode_classic("经典模式"),
      mode_survival("清图模式"),
      mode_level("闯关模式"),
      skin_unlockTitle("解锁条件"),
      skin_taskDesc1("经典模式取得第一名 {0}次"),
      skin_taskDesc2("玩{0}次清图模式"),
      skin_taskDesc3("清图模式中进度超过{0}%"),
      skin_taskDesc4("玩{0}次关卡模式"),
      skin_taskDesc5("关卡模式中通关{0}个关卡"),
      skin_taskCurDesc1("最高分 {0}%"),
      skin_costDesc("花费{0}个金币解锁"),
      skin_haveDesc("已拥有"),
      skin_adDesc("免费领取"),
      skin_adGetText("领取"),
      skinGet_desc("恭喜你获得了一个新皮肤"),
      level_title("关卡"),
      loading_classicDesc("在规定时间内获得第1名"),
      loading_survivalDesc("尽量吞噬更多的建筑"),
      loading_levelDesc("吞噬掉所有植物"),
      game_addTimeTip("游戏时间+{0}"),
      game_swallowEnemyTip("成功吞噬对手 +{0}"),
      gameUI_timeTitle("时间"),
      gameUI_rankTitle("排行"),
      gameUI_highestScoreTitle("最高分"),
      classicOver_title("游戏结束"),
      classicOver_rankTitle("我的排名"),
      clearOver_title("时间结束"),
      clearOver_desc("当前地图清理进度: "),
      levelOver_title("游戏结束"),
      levelOver_rankTitle("我的排名"),
      levelOver_desc("当前地图清理进度: ") {}

std::array<std::pair<std::string_view, const std::string*>, TextCfg::kKeyCount> TextCfg::entries()
    const {
    return {{
        std::pair<std::string_view, const std::string*>{"cover_btnPlay", &cover_btnPlay},
        std::pair<std::string_view, const std::string*>{"cover_btnSpeed", &cover_btnSpeed},
        std::pair<std::string_view, const std::string*>{"cover_btnUpgrade", &cover_btnUpgrade},
        std::pair<std::string_view, const std::string*>{"cover_inputField", &cover_inputField},
        std::pair<std::string_view, const std::string*>{"mode_classic", &mode_classic},
        std::pair<std::string_view, const std::string*>{"mode_survival", &mode_survival},
        std::pair<std::string_view, const std::string*>{"mode_level", &mode_level},
        std::pair<std::string_view, const std::string*>{"skin_unlockTitle", &skin_unlockTitle},
        std::pair<std::string_view, const std::string*>{"skin_taskDesc1", &skin_taskDesc1},
        std::pair<std::string_view, const std::string*>{"skin_taskDesc2", &skin_taskDesc2},
        std::pair<std::string_view, const std::string*>{"skin_taskDesc3", &skin_taskDesc3},
        std::pair<std::string_view, const std::string*>{"skin_taskDesc4", &skin_taskDesc4},
        std::pair<std::string_view, const std::string*>{"skin_taskDesc5", &skin_taskDesc5},
        std::pair<std::string_view, const std::string*>{"skin_taskCurDesc1", &skin_taskCurDesc1},
        std::pair<std::string_view, const std::string*>{"skin_costDesc", &skin_costDesc},
        std::pair<std::string_view, const std::string*>{"skin_haveDesc", &skin_haveDesc},
        std::pair<std::string_view, const std::string*>{"skin_adDesc", &skin_adDesc},
        std::pair<std::string_view, const std::string*>{"skin_adGetText", &skin_adGetText},
        std::pair<std::string_view, const std::string*>{"skinGet_desc", &skinGet_desc},
        std::pair<std::string_view, const std::string*>{"level_title", &level_title},
        std::pair<std::string_view, const std::string*>{"loading_classicDesc",
                                                        &loading_classicDesc},
        std::pair<std::string_view, const std::string*>{"loading_survivalDesc",
                                                        &loading_survivalDesc},
        std::pair<std::string_view, const std::string*>{"loading_levelDesc", &loading_levelDesc},
        std::pair<std::string_view, const std::string*>{"game_addTimeTip", &game_addTimeTip},
        std::pair<std::string_view, const std::string*>{"game_swallowEnemyTip",
                                                        &game_swallowEnemyTip},
        std::pair<std::string_view, const std::string*>{"gameUI_timeTitle", &gameUI_timeTitle},
        std::pair<std::string_view, const std::string*>{"gameUI_rankTitle", &gameUI_rankTitle},
        std::pair<std::string_view, const std::string*>{"gameUI_highestScoreTitle",
                                                        &gameUI_highestScoreTitle},
        std::pair<std::string_view, const std::string*>{"classicOver_title", &classicOver_title},
        std::pair<std::string_view, const std::string*>{"classicOver_rankTitle",
                                                        &classicOver_rankTitle},
        std::pair<std::string_view, const std::string*>{"clearOver_title", &clearOver_title},
        std::pair<std::string_view, const std::string*>{"clearOver_desc", &clearOver_desc},
        std::pair<std::string_view, const std::string*>{"levelOver_title", &levelOver_title},
        std::pair<std::string_view, const std::string*>{"levelOver_rankTitle",
                                                        &levelOver_rankTitle},
        std::pair<std::string_view, const std::string*>{"levelOver_desc", &levelOver_desc},
    }};
}

}  // namespace game
