"""Every player-facing text of the tables, in the six languages.

Order of every tuple: cn (base), tw, en, vi, de, kr.
"""

LANGS = ("cn", "tw", "en", "vi", "de", "kr")
OVERLAY_LANGS = LANGS[1:]


def row(cn, tw, en, vi, de, kr):
    return dict(zip(LANGS, (cn, tw, en, vi, de, kr)))


QUALITY_WORDS = {
    "green": row("普通", "普通", "Common", "Thường", "Gewöhnlich", "일반"),
    "blue": row("精良", "精良", "Fine", "Tinh Xảo", "Edel", "고급"),
    "purple": row("史诗", "史詩", "Epic", "Sử Thi", "Episch", "영웅"),
    "orange": row("传说", "傳說", "Legendary", "Huyền Thoại", "Legendär", "전설"),
}

HERO_TYPES = {
    "warrior": row("战士", "戰士", "Warrior", "Chiến Binh", "Krieger", "전사"),
    "guardian": row("守护", "守護", "Guardian", "Hộ Vệ", "Wächter", "수호자"),
    "rogue": row("刺客", "刺客", "Rogue", "Sát Thủ", "Schurke", "암살자"),
    "archer": row("射手", "射手", "Archer", "Xạ Thủ", "Schütze", "궁수"),
    "mage": row("法师", "法師", "Mage", "Pháp Sư", "Magier", "마법사"),
}

ELEMENTS = {
    "fire": row("火", "火", "Fire", "Hỏa", "Feuer", "불"),
    "water": row("水", "水", "Water", "Thủy", "Wasser", "물"),
    "wind": row("风", "風", "Wind", "Phong", "Wind", "바람"),
    "earth": row("土", "土", "Earth", "Thổ", "Erde", "대지"),
    "light": row("光", "光", "Light", "Quang", "Licht", "빛"),
}

# Hero names: personal names keep their sound; Latin-script languages keep the spelling.
HERO_NAMES = {
    "tilly": row("蒂莉", "蒂莉", "Tilly", "Tilly", "Tilly", "틸리"),
    "bram": row("布拉姆", "布拉姆", "Bram", "Bram", "Bram", "브람"),
    "wren": row("雷恩", "雷恩", "Wren", "Wren", "Wren", "렌"),
    "moss": row("莫丝", "莫絲", "Moss", "Moss", "Moss", "모스"),
    "juniper": row("朱妮珀", "朱妮珀", "Juniper", "Juniper", "Juniper", "주니퍼"),
    "olwen": row("奥尔温", "奧爾溫", "Olwen", "Olwen", "Olwen", "올웬"),
    "aria": row("艾莉娅", "艾莉婭", "Aria", "Aria", "Aria", "아리아"),
    "corvin": row("科尔文", "科爾文", "Corvin", "Corvin", "Corvin", "코르빈"),
    "maribel": row("玛丽贝尔", "瑪麗貝爾", "Maribel", "Maribel", "Maribel", "마리벨"),
    "fennick": row("芬尼克", "芬尼克", "Fennick", "Fennick", "Fennick", "페닉"),
    "greta": row("格蕾塔", "格蕾塔", "Greta", "Greta", "Greta", "그레타"),
    "rowan": row("罗恩", "羅恩", "Rowan", "Rowan", "Rowan", "로완"),
    "selene": row("瑟琳", "瑟琳", "Selene", "Selene", "Selene", "셀레네"),
    "thorne": row("索恩", "索恩", "Thorne", "Thorne", "Thorne", "소른"),
    "isolde": row("伊索德", "伊索德", "Isolde", "Isolde", "Isolde", "이졸데"),
    "caspian": row("卡斯皮安", "卡斯皮安", "Caspian", "Caspian", "Caspian", "캐스피언"),
    "marigold": row("玛丽戈德", "瑪麗戈德", "Marigold", "Marigold", "Marigold", "메리골드"),
    "ignis": row("伊格尼斯", "伊格尼斯", "Ignis", "Ignis", "Ignis", "이그니스"),
    "aurelia": row("奥蕾莉亚", "奧蕾莉亞", "Aurelia", "Aurelia", "Aurelia", "아우렐리아"),
    "oakhart": row("橡心", "橡心", "Oakhart", "Oakhart", "Eichherz", "오크하트"),
}

PIECE_NAME = row("{name}碎片", "{name}碎片", "{name} Shard", "Mảnh {name}", "{name}-Splitter", "{name} 조각")
PIECE_DESC = row(
    "收集{name}的碎片，可为其觉醒并提升等级上限。",
    "收集{name}的碎片，可為其覺醒並提升等級上限。",
    "Shards of {name}. Gather them to awaken {name} and raise the level cap.",
    "Mảnh của {name}. Thu thập để thức tỉnh {name} và nâng giới hạn cấp.",
    "Splitter von {name}. Sammle sie, um {name} zu erwecken und die Stufengrenze zu erhöhen.",
    "{name}의 조각입니다. 모아서 {name}을(를) 각성시키고 레벨 한도를 올리세요.",
)

ITEMS = {
    "1001": (row("钻石", "鑽石", "Diamond", "Kim Cương", "Diamant", "다이아몬드"),
             row("闪闪发光的宝石，可用于召唤英雄和在市场购物。",
                 "閃閃發光的寶石，可用於召喚英雄和在市場購物。",
                 "A sparkling gem. Spend it on summons and in the market.",
                 "Viên đá quý lấp lánh. Dùng để triệu hồi anh hùng và mua sắm ở chợ.",
                 "Ein funkelnder Edelstein für Beschwörungen und den Markt.",
                 "반짝이는 보석입니다. 소환과 시장 구매에 사용합니다.")),
    "1002": (row("金币", "金幣", "Gold", "Vàng", "Gold", "골드"),
             row("通用货币，用于英雄升级和市场交易。",
                 "通用貨幣，用於英雄升級和市場交易。",
                 "Common coin for levelling heroes and trading in the market.",
                 "Đồng tiền thông dụng để nâng cấp anh hùng và giao dịch ở chợ.",
                 "Gängige Münze zum Aufleveln von Helden und für den Markt.",
                 "영웅 레벨업과 시장 거래에 쓰이는 기본 화폐입니다.")),
    "1003": (row("冒险经验", "冒險經驗", "Adventurer EXP", "Kinh Nghiệm Phiêu Lưu", "Abenteuer-EP", "모험 경험치"),
             row("冒险经验，提升你的冒险者等级。",
                 "冒險經驗，提升你的冒險者等級。",
                 "Adventure experience. Raises your adventurer level.",
                 "Kinh nghiệm phiêu lưu. Nâng cấp độ nhà thám hiểm của bạn.",
                 "Abenteuererfahrung. Erhöht deine Abenteurerstufe.",
                 "모험 경험치입니다. 모험가 레벨을 올려 줍니다.")),
    "1004": (row("经验卡", "經驗卡", "EXP Card", "Thẻ Kinh Nghiệm", "EP-Karte", "경험치 카드"),
             row("用于提升英雄等级。",
                 "用於提升英雄等級。",
                 "Used, with gold, to level up heroes.",
                 "Dùng cùng vàng để nâng cấp anh hùng.",
                 "Wird zusammen mit Gold zum Aufleveln von Helden gebraucht.",
                 "골드와 함께 영웅의 레벨을 올리는 데 사용합니다.")),
    "1005": (row("进阶卡", "進階卡", "Evolve Card", "Thẻ Tiến Hóa", "Entwicklungskarte", "진화 카드"),
             row("让英雄突破等级关口，进入下一阶段。",
                 "讓英雄突破等級關口，進入下一階段。",
                 "Lets a hero evolve past its level gate.",
                 "Giúp anh hùng tiến hóa vượt qua mốc cấp độ.",
                 "Lässt einen Helden über seine Stufenschwelle hinaus aufsteigen.",
                 "영웅이 레벨 관문을 넘어 진화하게 해 줍니다.")),
    "1006": (row("强化石", "強化石", "Forge Stone", "Đá Rèn", "Schmiedestein", "강화석"),
             row("用于强化装备等级。",
                 "用於強化裝備等級。",
                 "Raises the level of equipment.",
                 "Dùng để cường hóa trang bị.",
                 "Erhöht die Stufe von Ausrüstung.",
                 "장비 레벨을 강화하는 데 사용합니다.")),
    "1007": (row("余烬结晶", "餘燼結晶", "Ember Crystal", "Tinh Thể Tàn Lửa", "Glutkristall", "불씨 결정"),
             row("温暖的结晶，与进阶卡一起用于英雄进阶。",
                 "溫暖的結晶，與進階卡一起用於英雄進階。",
                 "A warm crystal needed, with Evolve Cards, to evolve heroes.",
                 "Tinh thể ấm áp, dùng cùng Thẻ Tiến Hóa để tiến hóa anh hùng.",
                 "Ein warmer Kristall, der mit Entwicklungskarten Helden weiterentwickelt.",
                 "진화 카드와 함께 영웅 진화에 필요한 따뜻한 결정입니다.")),
}

# Equipment names by quality set and slot (1 helmet, 2 armour, 3 belt, 4 shoes).
EQUIP_NAMES = {
    "green": (
        row("亚麻便帽", "亞麻便帽", "Linen Cap", "Mũ Vải Lanh", "Leinenkappe", "리넨 모자"),
        row("亚麻短衫", "亞麻短衫", "Linen Tunic", "Áo Vải Lanh", "Leinenwams", "리넨 튜닉"),
        row("亚麻腰带", "亞麻腰帶", "Linen Sash", "Đai Vải Lanh", "Leinenschärpe", "리넨 띠"),
        row("亚麻凉鞋", "亞麻涼鞋", "Linen Sandals", "Dép Vải Lanh", "Leinensandalen", "리넨 샌들"),
    ),
    "blue": (
        row("铜叶头盔", "銅葉頭盔", "Copperleaf Helm", "Mũ Lá Đồng", "Kupferlaubhelm", "구리잎 투구"),
        row("铜叶锁甲", "銅葉鎖甲", "Copperleaf Mail", "Giáp Lá Đồng", "Kupferlaubharnisch", "구리잎 갑옷"),
        row("铜叶腰带", "銅葉腰帶", "Copperleaf Belt", "Đai Lá Đồng", "Kupferlaubgürtel", "구리잎 벨트"),
        row("铜叶战靴", "銅葉戰靴", "Copperleaf Boots", "Giày Lá Đồng", "Kupferlaubstiefel", "구리잎 장화"),
    ),
    "purple": (
        row("月银王冠", "月銀王冠", "Moonsilver Crown", "Vương Miện Bạc Nguyệt", "Mondsilberkrone", "월은 왕관"),
        row("月银板甲", "月銀板甲", "Moonsilver Plate", "Giáp Bạc Nguyệt", "Mondsilberpanzer", "월은 판금 갑옷"),
        row("月银束腰", "月銀束腰", "Moonsilver Girdle", "Đai Bạc Nguyệt", "Mondsilbergurt", "월은 허리띠"),
        row("月银护胫", "月銀護脛", "Moonsilver Greaves", "Giày Bạc Nguyệt", "Mondsilberschienen", "월은 각반"),
    ),
    "orange": (
        row("余烬头盔", "餘燼頭盔", "Emberforged Helm", "Mũ Rèn Tàn Lửa", "Gluthelm", "불씨 투구"),
        row("余烬胸甲", "餘燼胸甲", "Emberforged Cuirass", "Giáp Rèn Tàn Lửa", "Glutharnisch", "불씨 흉갑"),
        row("余烬腰带", "餘燼腰帶", "Emberforged Belt", "Đai Rèn Tàn Lửa", "Glutgürtel", "불씨 벨트"),
        row("余烬战靴", "餘燼戰靴", "Emberforged Boots", "Giày Rèn Tàn Lửa", "Glutstiefel", "불씨 장화"),
    ),
}

EQUIP_SLOT_WORDS = (
    row("头部", "頭部", "head", "đầu", "Kopf", "머리"),
    row("身体", "身體", "body", "thân", "Körper", "몸통"),
    row("腰部", "腰部", "waist", "eo", "Hüfte", "허리"),
    row("脚部", "腳部", "feet", "chân", "Füße", "발"),
)

EQUIP_DESC = row(
    "{quality}品质的{slot}装备。可用强化石强化，或用同名装备升星。",
    "{quality}品質的{slot}裝備。可用強化石強化，或用同名裝備升星。",
    "{quality} gear for the {slot}. Forge Stones raise its level; spare copies add stars.",
    "Trang bị {slot} phẩm chất {quality}. Đá Rèn nâng cấp, bản sao dư thêm sao.",
    "{quality}e Ausrüstung für {slot}. Schmiedesteine erhöhen die Stufe, freie Exemplare bringen Sterne.",
    "{quality} 등급 {slot} 장비입니다. 강화석으로 강화하고 같은 장비로 승급합니다.",
)

REGIONS = (
    (row("余烬草甸", "餘燼草甸", "Ember Meadows", "Đồng Cỏ Tàn Lửa", "Glutwiesen", "불씨 초원"),
     row("草甸上的篝火渐渐熄灭，淘气的影子从草丛里钻了出来。",
         "草甸上的篝火漸漸熄滅，淘氣的影子從草叢裡鑽了出來。",
         "The meadow fires are dimming, and mischievous shadows creep out of the grass.",
         "Những đống lửa trên đồng cỏ đang lụi dần, và những bóng đen tinh nghịch bò ra từ đám cỏ.",
         "Die Feuer der Wiesen werden schwächer, und freche Schatten kriechen aus dem Gras.",
         "초원의 모닥불이 희미해지자 장난꾸러기 그림자들이 풀숲에서 기어 나옵니다.")),
    (row("提灯森林", "提燈森林", "Lantern Woods", "Rừng Đèn Lồng", "Laternenwald", "등불 숲"),
     row("有人吹灭了古林里的提灯，把它们一盏一盏重新点亮吧。",
         "有人吹滅了古林裡的提燈，把它們一盞一盞重新點亮吧。",
         "Someone has blown out the lanterns of the old wood. Light them again, one by one.",
         "Ai đó đã thổi tắt những chiếc đèn lồng của khu rừng cổ. Hãy thắp sáng chúng lại, từng chiếc một.",
         "Jemand hat die Laternen des alten Waldes ausgeblasen. Zünde sie wieder an, eine nach der anderen.",
         "누군가 오래된 숲의 등불을 꺼 버렸습니다. 하나씩 다시 밝혀 주세요.")),
    (row("雾沼", "霧沼", "Misty Marsh", "Đầm Lầy Sương Mù", "Nebelmoor", "안개 늪"),
     row("浓雾笼罩沼泽，青蛙们低声谈论着一颗被偷走的余烬。",
         "濃霧籠罩沼澤，青蛙們低聲談論著一顆被偷走的餘燼。",
         "Fog rolls over the marsh, and the frogs whisper of a stolen ember.",
         "Sương mù phủ kín đầm lầy, lũ ếch thì thầm về một đốm lửa bị đánh cắp.",
         "Nebel wälzt sich über das Moor, und die Frösche flüstern von einer gestohlenen Glut.",
         "늪 위로 안개가 밀려오고, 개구리들이 도둑맞은 불씨에 대해 속삭입니다.")),
    (row("铜丘", "銅丘", "Copper Hills", "Đồi Đồng", "Kupferhügel", "구리 언덕"),
     row("铜丘像钟一样嗡嗡作响，倔强的石像守着每一条小路。",
         "銅丘像鐘一樣嗡嗡作響，倔強的石像守著每一條小路。",
         "The copper hills ring like bells. Stubborn golems guard every path.",
         "Những ngọn đồi đồng ngân vang như chuông. Lũ người đá cứng đầu canh giữ mọi lối đi.",
         "Die Kupferhügel klingen wie Glocken. Sture Golems bewachen jeden Pfad.",
         "구리 언덕이 종처럼 울립니다. 고집 센 골렘들이 모든 길을 지키고 있습니다.")),
    (row("霜峰隘口", "霜峰隘口", "Frostpeak Pass", "Đèo Đỉnh Sương Giá", "Frostgipfelpass", "서리봉 고개"),
     row("大雪掩埋了通往山巅的道路。守住炉火，继续攀登。",
         "大雪掩埋了通往山巔的道路。守住爐火，繼續攀登。",
         "Snow hides the road to the peaks. Keep the hearth warm and climb on.",
         "Tuyết phủ kín con đường lên đỉnh núi. Hãy giữ lửa ấm và tiếp tục leo.",
         "Schnee verbirgt den Weg zu den Gipfeln. Halte das Herdfeuer warm und steig weiter.",
         "눈이 봉우리로 가는 길을 덮었습니다. 화롯불을 지키며 계속 오르세요.")),
    (row("星落城堡", "星落城堡", "Starfall Citadel", "Thành Trì Sao Rơi", "Sternenfall-Zitadelle", "별똥별 성채"),
     row("在群星坠落的城堡中，最后一颗余烬等待着重新燃起。",
         "在群星墜落的城堡中，最後一顆餘燼等待著重新燃起。",
         "At the citadel where the stars fell, the last ember waits to be rekindled.",
         "Tại thành trì nơi những vì sao rơi xuống, đốm lửa cuối cùng đang chờ được nhen lại.",
         "In der Zitadelle, in die die Sterne fielen, wartet die letzte Glut darauf, neu entfacht zu werden.",
         "별이 떨어진 성채에서 마지막 불씨가 다시 타오르기를 기다립니다.")),
)

LANDMARKS = (
    row("老磨坊", "老磨坊", "Old Mill", "Cối Xay Cũ", "Alte Mühle", "낡은 방앗간"),
    row("十字路口", "十字路口", "Crossroads", "Ngã Tư", "Wegkreuz", "갈림길"),
    row("柳桥", "柳橋", "Willow Bridge", "Cầu Liễu", "Weidenbrücke", "버드나무 다리"),
    row("牧人小憩", "牧人小憩", "Shepherd's Rest", "Chốn Nghỉ Mục Đồng", "Hirtenrast", "양치기 쉼터"),
    row("荆棘门", "荊棘門", "Bramble Gate", "Cổng Gai", "Dornentor", "가시덤불 문"),
    row("萤火谷", "螢火谷", "Firefly Hollow", "Thung Lũng Đom Đóm", "Glühwürmchensenke", "반딧불 골짜기"),
    row("青苔石阶", "青苔石階", "Mossy Steps", "Bậc Đá Rêu", "Moosstufen", "이끼 계단"),
    row("空心橡树", "空心橡樹", "Hollow Oak", "Cây Sồi Rỗng", "Hohle Eiche", "속 빈 참나무"),
    row("灯柱", "燈柱", "Lantern Post", "Cột Đèn", "Laternenpfahl", "등불 기둥"),
    row("静池", "靜池", "Quiet Pond", "Ao Lặng", "Stiller Teich", "고요한 연못"),
    row("石环", "石環", "Stone Circle", "Vòng Đá", "Steinkreis", "돌의 고리"),
    row("瞭望塔", "瞭望塔", "Watchtower", "Tháp Canh", "Wachturm", "망루"),
    row("蜜林", "蜜林", "Honey Grove", "Rừng Mật", "Honighain", "꿀 숲"),
    row("渡口", "渡口", "Ferry Landing", "Bến Đò", "Fähranleger", "나루터"),
    row("废弃礼拜堂", "廢棄禮拜堂", "Ruined Chapel", "Nhà Nguyện Đổ Nát", "Verfallene Kapelle", "무너진 예배당"),
    row("狐狸洞", "狐狸洞", "Fox Den", "Hang Cáo", "Fuchsbau", "여우굴"),
    row("风车岭", "風車嶺", "Windmill Ridge", "Sườn Cối Gió", "Windmühlengrat", "풍차 능선"),
    row("银泉", "銀泉", "Silver Spring", "Suối Bạc", "Silberquelle", "은빛 샘"),
    row("烽火丘", "烽火丘", "Beacon Hill", "Đồi Đèn Hiệu", "Leuchtfeuerhügel", "봉화 언덕"),
    row("守护者之炉", "守護者之爐", "Guardian's Hearth", "Lò Sưởi Hộ Vệ", "Herd des Wächters", "수호자의 화로"),
)

STAGE_NAME = "{region} · {landmark}"

# Partner bonds: (first hero key, second hero key, ability, amount, name).
BONDS = (
    ("tilly", "bram", "attack", 0.05, row("面包与斧头", "麵包與斧頭", "Bread and Axe", "Bánh Mì Và Rìu", "Brot und Axt", "빵과 도끼")),
    ("wren", "rowan", "attack", 0.05, row("林间箭雨", "林間箭雨", "Arrows in the Leaves", "Mưa Tên Trong Rừng", "Pfeile im Laub", "숲속의 화살비")),
    ("moss", "olwen", "hp", 0.06, row("草药与烛光", "草藥與燭光", "Herbs and Candlelight", "Thảo Dược Và Ánh Nến", "Kräuter und Kerzenlicht", "약초와 촛불")),
    ("aria", "greta", "hp", 0.08, row("炉火守望", "爐火守望", "Hearthwatch", "Canh Giữ Bếp Lửa", "Herdwacht", "화롯불 파수꾼")),
    ("corvin", "juniper", "armor", 0.05, row("提灯小径", "提燈小徑", "Lamplit Path", "Lối Đèn Lồng", "Laternenpfad", "등불 오솔길")),
    ("maribel", "selene", "attack", 0.08, row("潮汐与月光", "潮汐與月光", "Tide and Moon", "Thủy Triều Và Trăng", "Gezeiten und Mond", "조수와 달빛")),
    ("fennick", "isolde", "attack", 0.08, row("霜狐之舞", "霜狐之舞", "Frost Fox Dance", "Vũ Điệu Cáo Tuyết", "Tanz des Frostfuchses", "서리 여우의 춤")),
    ("thorne", "oakhart", "armor", 0.10, row("荆棘之根", "荊棘之根", "Roots of the Hedge", "Rễ Của Hàng Rào Gai", "Wurzeln der Hecke", "가시나무의 뿌리")),
    ("caspian", "marigold", "hp", 0.08, row("日出航线", "日出航線", "Sunrise Course", "Hải Trình Bình Minh", "Kurs auf den Sonnenaufgang", "해돋이 항로")),
    ("ignis", "aurelia", "attack", 0.12, row("黎明之焰", "黎明之焰", "Flame of Dawn", "Ngọn Lửa Bình Minh", "Flamme der Morgenröte", "새벽의 불꽃")),
)

TIPS = {
    "diamondShortage": row("钻石不足", "鑽石不足", "Not enough diamonds.", "Không đủ kim cương.", "Nicht genug Diamanten.", "다이아몬드가 부족합니다."),
    "moneyShortage": row("金币不足", "金幣不足", "Not enough gold.", "Không đủ vàng.", "Nicht genug Gold.", "골드가 부족합니다."),
    "exchange": row("确定要购买这件商品吗？", "確定要購買這件商品嗎？", "Buy this item?", "Mua vật phẩm này?", "Diesen Artikel kaufen?", "이 상품을 구매하시겠습니까?"),
    "refresh": row("花费{diamond}钻石刷新商品？", "花費{diamond}鑽石刷新商品？",
                   "Spend {diamond} diamonds to refresh the goods?",
                   "Dùng {diamond} kim cương để làm mới hàng hóa?",
                   "{diamond} Diamanten ausgeben, um das Angebot zu erneuern?",
                   "다이아몬드 {diamond}개로 상품을 새로고침하시겠습니까?"),
    "lessonChallengeNum": row("花费{diamond}钻石购买一次挑战次数？", "花費{diamond}鑽石購買一次挑戰次數？",
                              "Spend {diamond} diamonds for one more attempt?",
                              "Dùng {diamond} kim cương để mua thêm một lượt khiêu chiến?",
                              "{diamond} Diamanten für einen weiteren Versuch ausgeben?",
                              "다이아몬드 {diamond}개로 도전 횟수를 1회 구매하시겠습니까?"),
    "heroStarMax": row("英雄已达到最高星级", "英雄已達到最高星級", "This hero already has its highest star.",
                       "Anh hùng đã đạt cấp sao cao nhất.", "Dieser Held hat bereits die höchste Sternstufe.",
                       "영웅이 이미 최고 성급입니다."),
    "heroLevelMax": row("英雄已达到最高等级", "英雄已達到最高等級", "This hero is at its highest level.",
                        "Anh hùng đã đạt cấp cao nhất.", "Dieser Held hat die Höchststufe erreicht.",
                        "영웅이 이미 최고 레벨입니다."),
    "starUpUpgrade": row("需要觉醒提升星级后才能继续升级", "需要覺醒提升星級後才能繼續升級",
                         "Awaken this hero to gain a star before levelling further.",
                         "Hãy thức tỉnh để tăng sao trước khi tiếp tục lên cấp.",
                         "Erwecke den Helden für einen weiteren Stern, bevor er weiter aufsteigt.",
                         "각성으로 성급을 올려야 계속 레벨업할 수 있습니다."),
    "itemNameShortage": row("{itemName}不足", "{itemName}不足", "Not enough {itemName}.", "Không đủ {itemName}.",
                            "Nicht genug {itemName}.", "{itemName}이(가) 부족합니다."),
    "itemShortage": row("道具不足", "道具不足", "Not enough items.", "Không đủ vật phẩm.", "Nicht genug Gegenstände.",
                        "아이템이 부족합니다."),
    "equipShortage": row("可用于升星的同名装备不足", "可用於升星的同名裝備不足",
                         "Not enough spare copies of this equipment to add a star.",
                         "Không đủ trang bị cùng loại để nâng sao.",
                         "Nicht genug freie Exemplare dieser Ausrüstung für einen Stern.",
                         "승급에 필요한 같은 장비가 부족합니다."),
    "setHeadSuccess": row("头像更换成功", "頭像更換成功", "Portrait changed.", "Đã đổi ảnh đại diện.", "Porträt geändert.",
                          "프로필 사진이 변경되었습니다."),
    "battleTimesShortage": row("今日挑战次数已用完", "今日挑戰次數已用完", "No attempts left today.",
                               "Hôm nay đã hết lượt khiêu chiến.", "Für heute sind keine Versuche mehr übrig.",
                               "오늘의 도전 횟수를 모두 사용했습니다."),
    "pleaseCompleteLastLesson": row("请先通关当前关卡", "請先通關當前關卡", "Clear your current level first.",
                                    "Hãy vượt qua màn hiện tại trước.", "Schließe zuerst deine aktuelle Stufe ab.",
                                    "먼저 현재 단계를 클리어하세요."),
    "alreadyPassed": row("你已通关全部关卡", "你已通關全部關卡", "You have cleared every stage.",
                         "Bạn đã vượt qua tất cả các màn.", "Du hast alle Etappen gemeistert.",
                         "모든 스테이지를 클리어했습니다."),
    "positionFull": row("上阵位置已满", "上陣位置已滿", "All five places are taken.", "Cả năm vị trí đã có người.",
                        "Alle fünf Plätze sind besetzt.", "다섯 자리가 모두 찼습니다."),
    "setHeroPosition": row("请至少安排一名英雄上阵", "請至少安排一名英雄上陣", "Place at least one hero first.",
                           "Hãy xếp ít nhất một anh hùng ra trận.", "Stelle mindestens einen Helden auf.",
                           "영웅을 한 명 이상 배치하세요."),
    "getFree": row("免费领取", "免費領取", "Claim free", "Nhận miễn phí", "Gratis abholen", "무료 받기"),
    "needLevel": row("等级不足", "等級不足", "Level too low.", "Cấp độ chưa đủ.", "Stufe zu niedrig.", "레벨이 부족합니다."),
    "leaveBattle": row("确定撤退吗？本场战斗将判负，不会获得任何奖励。", "確定撤退嗎？本場戰鬥將判負，不會獲得任何獎勵。",
                       "Retreat? The battle counts as lost and gives no rewards.",
                       "Rút lui? Trận đấu sẽ tính là thua và không có phần thưởng.",
                       "Rückzug? Der Kampf gilt als verloren und bringt keine Belohnung.",
                       "후퇴하시겠습니까? 전투는 패배로 처리되며 보상이 없습니다."),
}
