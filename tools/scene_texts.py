#!/usr/bin/env python3
"""The texts that the level scenes' art names by id (its "textId"), in the twelve languages, and
the writer that merges them into data/lang/<id>.json (other texts of those files stay as they
are). Run from the repository root: python3 tools/scene_texts.py"""
import json
import os

LANGS = ["en", "ar", "fr", "de", "it", "ja", "ko", "pt", "ru", "zh-CN", "es", "zh-TW"]

# id: the texts in the order of LANGS. Ids from 300 on are the scenes' own.
TEXTS = {
    # grid scene captions
    "300": ["Three baskets", "ثلاث سلال", "Trois paniers", "Drei Körbe", "Tre cesti", "3つのかご", "바구니 세 개", "Três cestos", "Три корзины", "三个篮子", "Tres cestas", "三個籃子"],
    "301": ["Six baskets", "ست سلال", "Six paniers", "Sechs Körbe", "Sei cesti", "6つのかご", "바구니 여섯 개", "Seis cestos", "Шесть корзин", "六个篮子", "Seis cestas", "六個籃子"],
    "302": ["The basket market", "سوق السلال", "Le marché aux paniers", "Der Korbmarkt", "Il mercato dei cesti", "かごの市場", "바구니 시장", "O mercado de cestos", "Рынок корзин", "篮子市场", "El mercado de cestas", "籃子市場"],
    "303": ["The statue hall", "قاعة التماثيل", "La salle des statues", "Die Statuenhalle", "La sala delle statue", "彫像の間", "조각상 전시실", "O salão das estátuas", "Зал статуй", "雕像大厅", "La sala de estatuas", "雕像大廳"],
    "304": ["Five statues", "خمسة تماثيل", "Cinq statues", "Fünf Statuen", "Cinque statue", "5つの彫像", "조각상 다섯 개", "Cinco estátuas", "Пять статуй", "五座雕像", "Cinco estatuas", "五座雕像"],
    "305": ["Ten statues", "عشرة تماثيل", "Dix statues", "Zehn Statuen", "Dieci statue", "10の彫像", "조각상 열 개", "Dez estátuas", "Десять статуй", "十座雕像", "Diez estatuas", "十座雕像"],
    "306": ["The lucky cats", "قطط الحظ", "Les chats porte-bonheur", "Die Glückskatzen", "I gatti portafortuna", "招き猫たち", "행운의 고양이들", "Os gatos da sorte", "Кошки удачи", "招财猫们", "Los gatos de la suerte", "招財貓們"],
    "307": ["The lucky cat shop", "متجر قطط الحظ", "La boutique des chats porte-bonheur", "Der Glückskatzenladen", "Il negozio dei gatti portafortuna", "招き猫の店", "행운의 고양이 가게", "A loja dos gatos da sorte", "Лавка кошек удачи", "招财猫商店", "La tienda de gatos de la suerte", "招財貓商店"],
    "308": ["Six lucky cats", "ست قطط للحظ", "Six chats porte-bonheur", "Sechs Glückskatzen", "Sei gatti portafortuna", "6匹の招き猫", "행운의 고양이 여섯 마리", "Seis gatos da sorte", "Шесть кошек удачи", "六只招财猫", "Seis gatos de la suerte", "六隻招財貓"],
    "309": ["Fifteen pyramids", "خمسة عشر هرمًا", "Quinze pyramides", "Fünfzehn Pyramiden", "Quindici piramidi", "15のピラミッド", "피라미드 열다섯 개", "Quinze pirâmides", "Пятнадцать пирамид", "十五座金字塔", "Quince pirámides", "十五座金字塔"],
    "310": ["Eight pyramids", "ثمانية أهرام", "Huit pyramides", "Acht Pyramiden", "Otto piramidi", "8つのピラミッド", "피라미드 여덟 개", "Oito pirâmides", "Восемь пирамид", "八座金字塔", "Ocho pirámides", "八座金字塔"],
    "311": ["Four pyramids", "أربعة أهرام", "Quatre pyramides", "Vier Pyramiden", "Quattro piramidi", "4つのピラミッド", "피라미드 네 개", "Quatro pirâmides", "Четыре пирамиды", "四座金字塔", "Cuatro pirámides", "四座金字塔"],
    # peek, pick and dice scenes: what to do
    "320": ["Catch it while its eyes shine in the hole", "أمسكه بينما تلمع عيناه في الجحر", "Attrape-le quand ses yeux brillent dans le trou", "Fang ihn, solange seine Augen im Loch leuchten", "Prendilo mentre i suoi occhi brillano nel buco", "穴の中で目が光ったら捕まえて", "구멍 속에서 눈이 빛날 때 잡으세요", "Pegue-o enquanto os olhos brilham no buraco", "Лови, пока в норе светятся глаза", "趁它的眼睛在洞里发光时抓住它", "Atrápalo mientras le brillan los ojos en el agujero", "趁牠的眼睛在洞裡發光時抓住牠"],
    "321": ["Ring the bell, then catch the cat at the door", "اقرع الجرس ثم أمسك القطة عند الباب", "Sonne la cloche, puis attrape le chat à la porte", "Läute die Glocke und fang die Katze an der Tür", "Suona il campanello, poi prendi il gatto alla porta", "ベルを鳴らして、ドアの猫を捕まえて", "종을 울리고 문에서 고양이를 잡으세요", "Toque o sino e pegue o gato na porta", "Позвони в колокольчик и поймай кошку у двери", "摇响铃铛，然后在门口抓住猫", "Toca la campana y atrapa al gato en la puerta", "搖響鈴鐺，然後在門口抓住貓"],
    "322": ["Catch the running cat", "أمسك القطة الراكضة", "Attrape le chat qui court", "Fang die rennende Katze", "Prendi il gatto che corre", "走る猫を捕まえて", "달리는 고양이를 잡으세요", "Pegue o gato que corre", "Поймай бегущую кошку", "抓住奔跑的猫", "Atrapa al gato que corre", "抓住奔跑的貓"],
    "323": ["The cat peeks out of the box now and then", "تطل القطة من الصندوق بين حين وآخر", "Le chat sort la tête de la boîte de temps en temps", "Die Katze schaut ab und zu aus der Kiste", "Il gatto ogni tanto sbuca dalla scatola", "猫がときどき箱から顔を出す", "고양이가 가끔 상자에서 고개를 내밀어요", "O gato espia da caixa de vez em quando", "Кошка иногда выглядывает из коробки", "猫时不时从箱子里探出头来", "El gato se asoma de la caja de vez en cuando", "貓時不時從箱子裡探出頭來"],
    "324": ["Something moves in the basket", "شيء ما يتحرك في السلة", "Quelque chose bouge dans le panier", "Im Korb bewegt sich etwas", "Qualcosa si muove nel cesto", "かごの中で何かが動いている", "바구니 안에서 뭔가 움직여요", "Algo se mexe no cesto", "В корзине что-то шевелится", "篮子里有东西在动", "Algo se mueve en la cesta", "籃子裡有東西在動"],
    "325": ["Lights out! Tap the eyes", "انطفأت الأنوار! المس العينين", "Lumière éteinte ! Touche les yeux", "Licht aus! Tippe auf die Augen", "Luci spente! Tocca gli occhi", "真っ暗！目をタップして", "불이 꺼졌어요! 눈을 누르세요", "Luzes apagadas! Toque nos olhos", "Свет погас! Нажми на глаза", "熄灯了！点击眼睛", "¡Se apagó la luz! Toca los ojos", "熄燈了！點擊眼睛"],
    "326": ["Catch the cat on the right channel", "أمسك القطة على القناة الصحيحة", "Attrape le chat sur la bonne chaîne", "Fang die Katze auf dem richtigen Kanal", "Prendi il gatto sul canale giusto", "正しいチャンネルで猫を捕まえて", "맞는 채널에서 고양이를 잡으세요", "Pegue o gato no canal certo", "Поймай кошку на нужном канале", "在正确的频道上抓住猫", "Atrapa al gato en el canal correcto", "在正確的頻道上抓住貓"],
    "327": ["Which window is the cat in?", "في أي نافذة القطة؟", "Dans quelle fenêtre est le chat ?", "In welchem Fenster ist die Katze?", "In quale finestra è il gatto?", "猫はどの窓にいる？", "고양이는 어느 창문에 있을까요?", "Em que janela está o gato?", "В каком окне кошка?", "猫在哪个窗户里？", "¿En qué ventana está el gato?", "貓在哪個窗戶裡？"],
    "328": ["Which mirror is the cat behind?", "خلف أي مرآة القطة؟", "Derrière quel miroir est le chat ?", "Hinter welchem Spiegel ist die Katze?", "Dietro quale specchio è il gatto?", "猫はどの鏡の後ろ？", "고양이는 어느 거울 뒤에 있을까요?", "Atrás de que espelho está o gato?", "За каким зеркалом кошка?", "猫在哪面镜子后面？", "¿Detrás de qué espejo está el gato?", "貓在哪面鏡子後面？"],
    "329": ["Open the drawers and cabinets", "افتح الأدراج والخزائن", "Ouvre les tiroirs et les placards", "Öffne die Schubladen und Schränke", "Apri i cassetti e gli armadietti", "引き出しと戸棚を開けて", "서랍과 찬장을 열어 보세요", "Abra as gavetas e os armários", "Открой ящики и шкафчики", "打开抽屉和柜子", "Abre los cajones y los armarios", "打開抽屜和櫃子"],
    "330": ["Knock knock: which door?", "طق طق: أي باب؟", "Toc toc : quelle porte ?", "Klopf, klopf: welche Tür?", "Toc toc: quale porta?", "コンコン、どのドア？", "똑똑, 어느 문일까요?", "Toc, toc: qual porta?", "Тук-тук: какая дверь?", "咚咚：哪扇门？", "Toc, toc: ¿qué puerta?", "叩叩：哪扇門？"],
    "331": ["Which door hides the cat?", "أي باب يخفي القطة؟", "Quelle porte cache le chat ?", "Hinter welcher Tür steckt die Katze?", "Quale porta nasconde il gatto?", "猫が隠れているのはどのドア？", "어느 문 뒤에 고양이가 숨어 있을까요?", "Que porta esconde o gato?", "За какой дверью кошка?", "猫藏在哪扇门后？", "¿Qué puerta esconde al gato?", "貓藏在哪扇門後？"],
    "332": ["Roll the dice until the cat shows, then tap again", "ارمِ النرد حتى تظهر القطة ثم المس مرة أخرى", "Lance le dé jusqu'à voir le chat, puis touche encore", "Würfle, bis die Katze erscheint, dann tippe noch einmal", "Lancia il dado finché appare il gatto, poi tocca ancora", "猫が出るまでサイコロを振って、もう一度タップ", "고양이가 나올 때까지 주사위를 굴리고 한 번 더 누르세요", "Role o dado até o gato aparecer e toque de novo", "Бросай кубик, пока не выпадет кошка, и нажми ещё раз", "掷骰子直到猫出现，然后再点一次", "Tira el dado hasta que salga el gato y toca otra vez", "擲骰子直到貓出現，然後再點一次"],
    "333": ["TAP TO ROLL", "المس للرمي", "TOUCHE POUR LANCER", "TIPPEN ZUM WÜRFELN", "TOCCA PER LANCIARE", "タップで振る", "눌러서 굴리기", "TOQUE PARA ROLAR", "НАЖМИ, ЧТОБЫ БРОСИТЬ", "点击掷骰", "TOCA PARA TIRAR", "點擊擲骰"],
    # choice puzzles
    "340": ["Something purrs under the cushion...", "شيء ما يخرخر تحت الوسادة...", "Quelque chose ronronne sous le coussin...", "Unter dem Kissen schnurrt etwas...", "Qualcosa fa le fusa sotto il cuscino...", "クッションの下で何かがゴロゴロ...", "쿠션 밑에서 뭔가 가르랑거려요...", "Algo ronrona debaixo da almofada...", "Под подушкой кто-то мурлычет...", "垫子下面有东西在打呼噜……", "Algo ronronea bajo el cojín...", "墊子下面有東西在打呼嚕……"],
    "341": ["The flower pot looks heavy...", "يبدو أصيص الزهور ثقيلًا...", "Le pot de fleurs a l'air lourd...", "Der Blumentopf sieht schwer aus...", "Il vaso di fiori sembra pesante...", "植木鉢が重そう...", "화분이 무거워 보여요...", "O vaso de flores parece pesado...", "Цветочный горшок выглядит тяжёлым...", "花盆看起来很重……", "La maceta parece pesada...", "花盆看起來很重……"],
    "342": ["A basket hangs from the ceiling", "سلة معلقة من السقف", "Un panier pend du plafond", "Ein Korb hängt von der Decke", "Un cesto pende dal soffitto", "天井からかごがぶら下がっている", "천장에 바구니가 매달려 있어요", "Um cesto pende do teto", "С потолка свисает корзина", "天花板上挂着一个篮子", "Una cesta cuelga del techo", "天花板上掛著一個籃子"],
    "343": ["tap to cut the rope", "المس لقطع الحبل", "touche pour couper la corde", "tippen, um das Seil zu kappen", "tocca per tagliare la corda", "タップしてロープを切る", "눌러서 밧줄 자르기", "toque para cortar a corda", "нажми, чтобы перерезать верёвку", "点击剪断绳子", "toca para cortar la cuerda", "點擊剪斷繩子"],
    "344": ["Quiz time!", "وقت الاختبار!", "C'est l'heure du quiz !", "Quizzeit!", "È l'ora del quiz!", "クイズの時間！", "퀴즈 시간!", "Hora do quiz!", "Время викторины!", "答题时间！", "¡Hora del quiz!", "答題時間！"],
    "345": ["True or false?", "صواب أم خطأ؟", "Vrai ou faux ?", "Wahr oder falsch?", "Vero o falso?", "本当？うそ？", "참일까요, 거짓일까요?", "Verdadeiro ou falso?", "Правда или ложь?", "对还是错？", "¿Verdadero o falso?", "對還是錯？"],
    "346": ["TRUE", "صواب", "VRAI", "WAHR", "VERO", "本当", "참", "VERDADEIRO", "ПРАВДА", "对", "VERDADERO", "對"],
    "347": ["FALSE", "خطأ", "FAUX", "FALSCH", "FALSO", "うそ", "거짓", "FALSO", "ЛОЖЬ", "错", "FALSO", "錯"],
    "348": ["Wrong! Try again", "خطأ! حاول مجددًا", "Faux ! Réessaie", "Falsch! Versuch es noch einmal", "Sbagliato! Riprova", "ちがう！もう一度", "틀렸어요! 다시 해 보세요", "Errado! Tente de novo", "Неверно! Попробуй ещё", "错了！再试一次", "¡Incorrecto! Inténtalo de nuevo", "錯了！再試一次"],
    "349": ["Cats purr when they are happy.", "تخرخر القطط عندما تكون سعيدة.", "Les chats ronronnent quand ils sont heureux.", "Katzen schnurren, wenn sie glücklich sind.", "I gatti fanno le fusa quando sono felici.", "猫はうれしいとゴロゴロ鳴く。", "고양이는 행복할 때 가르랑거린다.", "Os gatos ronronam quando estão felizes.", "Кошки мурлычут, когда счастливы.", "猫开心时会打呼噜。", "Los gatos ronronean cuando están contentos.", "貓開心時會打呼嚕。"],
    "350": ["A cat has four legs.", "للقطة أربع أرجل.", "Un chat a quatre pattes.", "Eine Katze hat vier Beine.", "Un gatto ha quattro zampe.", "猫の足は4本。", "고양이는 다리가 네 개다.", "Um gato tem quatro patas.", "У кошки четыре лапы.", "猫有四条腿。", "Un gato tiene cuatro patas.", "貓有四條腿。"],
    "351": ["Kittens are born with closed eyes.", "تولد القطط الصغيرة بعيون مغمضة.", "Les chatons naissent les yeux fermés.", "Kätzchen kommen mit geschlossenen Augen zur Welt.", "I gattini nascono con gli occhi chiusi.", "子猫は目を閉じて生まれる。", "새끼 고양이는 눈을 감은 채 태어난다.", "Os gatinhos nascem de olhos fechados.", "Котята рождаются с закрытыми глазами.", "小猫出生时眼睛是闭着的。", "Los gatitos nacen con los ojos cerrados.", "小貓出生時眼睛是閉著的。"],
    "352": ["Cats sleep most of the day.", "تنام القطط معظم اليوم.", "Les chats dorment presque toute la journée.", "Katzen schlafen den größten Teil des Tages.", "I gatti dormono gran parte del giorno.", "猫は一日のほとんどを寝て過ごす。", "고양이는 하루 대부분을 잔다.", "Os gatos dormem a maior parte do dia.", "Кошки спят большую часть дня.", "猫一天大部分时间都在睡觉。", "Los gatos duermen casi todo el día.", "貓一天大部分時間都在睡覺。"],
    "353": ["Cats feel with their whiskers.", "تتحسس القطط بشواربها.", "Les chats sentent avec leurs moustaches.", "Katzen tasten mit ihren Schnurrhaaren.", "I gatti sentono con i baffi.", "猫はひげで感じ取る。", "고양이는 수염으로 느낀다.", "Os gatos sentem com os bigodes.", "Кошки чувствуют усами.", "猫用胡须感知。", "Los gatos sienten con los bigotes.", "貓用鬍鬚感知。"],
    "354": ["A cat can jump higher than itself.", "تستطيع القطة القفز أعلى من طولها.", "Un chat peut sauter plus haut que sa taille.", "Eine Katze springt höher, als sie groß ist.", "Un gatto salta più in alto della sua altezza.", "猫は自分の体より高く跳べる。", "고양이는 자기 키보다 높이 뛸 수 있다.", "Um gato pula mais alto que o próprio tamanho.", "Кошка прыгает выше своего роста.", "猫能跳得比自己还高。", "Un gato salta más alto que su propia altura.", "貓能跳得比自己還高。"],
    "355": ["Baby cats are called kittens.", "تسمى صغار القطط هريرات.", "Les bébés chats s'appellent des chatons.", "Katzenbabys heißen Kätzchen.", "I cuccioli di gatto si chiamano gattini.", "猫の赤ちゃんは子猫と呼ばれる。", "아기 고양이는 새끼 고양이라고 부른다.", "Os filhotes de gato se chamam gatinhos.", "Детёнышей кошки называют котятами.", "猫的宝宝叫小猫。", "Las crías de gato se llaman gatitos.", "貓的寶寶叫小貓。"],
    "356": ["Who is in the box?", "من في الصندوق؟", "Qui est dans la boîte ?", "Wer ist in der Kiste?", "Chi c'è nella scatola?", "箱の中にいるのはだれ？", "상자 안에 누가 있을까요?", "Quem está na caixa?", "Кто в коробке?", "箱子里是谁？", "¿Quién está en la caja?", "箱子裡是誰？"],
    "357": ["The cart is in the way", "العربة تسد الطريق", "Le chariot gêne", "Der Wagen ist im Weg", "Il carrello è d'intralcio", "台車がじゃま", "수레가 길을 막고 있어요", "O carrinho está no caminho", "Тележка мешает", "推车挡住了", "El carro estorba", "推車擋住了"],
    "358": ["Stuck!", "عالق!", "Coincé !", "Klemmt!", "Bloccato!", "開かない！", "꼼짝 안 해요!", "Preso!", "Застряло!", "卡住了！", "¡Atascado!", "卡住了！"],
    "359": ["cushion", "وسادة", "coussin", "Kissen", "cuscino", "クッション", "쿠션", "almofada", "подушка", "垫子", "cojín", "墊子"],
    "360": ["flower pot", "أصيص", "pot de fleurs", "Blumentopf", "vaso", "植木鉢", "화분", "vaso", "горшок", "花盆", "maceta", "花盆"],
    "361": ["push", "ادفع", "pousser", "schieben", "spingi", "押す", "밀기", "empurrar", "толкни", "推", "empujar", "推"],
    "362": ["cart", "عربة", "chariot", "Wagen", "carrello", "台車", "수레", "carrinho", "тележка", "推车", "carro", "推車"],
    "363": ["box", "صندوق", "boîte", "Kiste", "scatola", "箱", "상자", "caixa", "коробка", "箱子", "caja", "箱子"],
}


def text_id(english):
    """The id of a scene text, found by its English text."""
    for tid, texts in TEXTS.items():
        if texts[0] == english:
            return tid
    raise SystemExit("no scene text id for: " + english)


def said(name, s, box, *args, **kw):
    """An art text field of the art generators that shows the player's language (its textId)."""
    from gen_scenes_first_art import text
    return text(name, s, box, *args, textId=text_id(s), **kw)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    for i, lang in enumerate(LANGS):
        path = os.path.join(root, "data", "lang", lang + ".json")
        with open(path, encoding="utf-8") as f:
            doc = json.load(f)
        strings = [s for s in doc["strings"]["string"] if s["id"] not in TEXTS]
        strings += [{"id": tid, "text": texts[i]} for tid, texts in TEXTS.items()]
        strings.sort(key=lambda s: int(s["id"]))
        doc["strings"]["string"] = strings
        with open(path, "w", encoding="utf-8") as f:
            json.dump(doc, f, ensure_ascii=False, indent=1)
            f.write("\n")
    print("wrote %d scene texts into %d language files" % (len(TEXTS), len(LANGS)))


if __name__ == "__main__":
    main()
