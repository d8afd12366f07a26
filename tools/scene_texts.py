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
    # scene words shared by the families
    "364": ["Meow!", "مياو!", "Miaou !", "Miau!", "Miao!", "ニャー！", "야옹!", "Miau!", "Мяу!", "喵！", "¡Miau!", "喵！"],
    "365": ["Build the cat", "كوّن القطة", "Reconstitue le chat", "Setz die Katze zusammen", "Componi il gatto", "猫を完成させよう", "고양이를 완성하세요", "Monte o gato", "Собери кошку", "拼出这只猫", "Arma el gato", "拼出這隻貓"],
    "366": ["A whole cat!", "قطة كاملة!", "Un chat entier !", "Eine ganze Katze!", "Un gatto intero!", "猫ができた！", "고양이 완성!", "Um gato inteiro!", "Целая кошка!", "完整的猫！", "¡Un gato entero!", "完整的貓！"],
    "367": ["Well spelt!", "أحسنت التهجئة!", "Bien épelé !", "Richtig buchstabiert!", "Ben scritto!", "よくできました！", "철자가 맞아요!", "Muito bem soletrado!", "Верно составлено!", "拼对了！", "¡Bien deletreado!", "拼對了！"],
    "368": ["tap", "المس", "touche", "tippen", "tocca", "タップ", "누르기", "toque", "нажми", "点击", "toca", "點擊"],
    "369": ["statue", "تمثال", "statue", "Statue", "statua", "彫像", "조각상", "estátua", "статуя", "雕像", "estatua", "雕像"],
    "370": ["broken", "مكسور", "cassée", "zerbrochen", "rotta", "割れた", "깨졌어요", "quebrada", "разбита", "碎了", "rota", "碎了"],
    "371": ["empty", "فارغ", "vide", "leer", "vuoto", "空っぽ", "비었어요", "vazio", "пусто", "空的", "vacío", "空的"],
    "372": ["nothing", "لا شيء", "rien", "nichts", "niente", "何もない", "아무것도 없어요", "nada", "ничего", "什么都没有", "nada", "什麼都沒有"],
    "373": ["MOUSE HOLE", "جحر الفأر", "TROU DE SOURIS", "MAUSELOCH", "TANA DEL TOPO", "ネズミの穴", "쥐구멍", "TOCA DO RATO", "МЫШИНАЯ НОРА", "老鼠洞", "RATONERA", "老鼠洞"],
    "374": ["FRAGILE", "قابل للكسر", "FRAGILE", "ZERBRECHLICH", "FRAGILE", "ワレモノ", "파손 주의", "FRÁGIL", "ХРУПКОЕ", "易碎", "FRÁGIL", "易碎"],
    # location scenes: the toys
    "400": ["Object", "شيء", "Objet", "Gegenstand", "Oggetto", "もの", "물건", "Objeto", "Предмет", "物品", "Objeto", "物品"],
    "401": ["Dice", "نرد", "Dé", "Würfel", "Dado", "サイコロ", "주사위", "Dado", "Кубик", "骰子", "Dado", "骰子"],
    "402": ["Collar", "طوق", "Collier", "Halsband", "Collare", "首輪", "목걸이", "Coleira", "Ошейник", "项圈", "Collar", "項圈"],
    "403": ["Cookie", "كعكة", "Biscuit", "Keks", "Biscotto", "クッキー", "쿠키", "Biscoito", "Печенье", "饼干", "Galleta", "餅乾"],
    "404": ["Bowl", "وعاء", "Bol", "Napf", "Ciotola", "お皿", "밥그릇", "Tigela", "Миска", "碗", "Cuenco", "碗"],
    "405": ["Kitty", "قطيطة", "Minette", "Kätzchen", "Micina", "子猫", "아기 고양이", "Gatinha", "Кошечка", "小猫咪", "Gatita", "小貓咪"],
    "406": ["Ball", "كرة", "Balle", "Ball", "Palla", "ボール", "공", "Bola", "Мяч", "球", "Pelota", "球"],
    "407": ["Mouse", "فأر", "Souris", "Maus", "Topo", "ネズミ", "쥐", "Rato", "Мышка", "老鼠", "Ratón", "老鼠"],
    "408": ["Fish", "سمكة", "Poisson", "Fisch", "Pesce", "魚", "물고기", "Peixe", "Рыбка", "鱼", "Pez", "魚"],
    "409": ["Crib", "مهد", "Berceau", "Wiege", "Culla", "ゆりかご", "요람", "Berço", "Колыбель", "摇篮", "Cuna", "搖籃"],
    "410": ["Bird", "طائر", "Oiseau", "Vogel", "Uccello", "鳥", "새", "Pássaro", "Птица", "鸟", "Pájaro", "鳥"],
    "411": ["Fly", "ذبابة", "Mouche", "Fliege", "Mosca", "ハエ", "파리", "Mosca", "Муха", "苍蝇", "Mosca", "蒼蠅"],
    "412": ["Octopus", "أخطبوط", "Pieuvre", "Krake", "Polpo", "タコ", "문어", "Polvo", "Осьминог", "章鱼", "Pulpo", "章魚"],
    "413": ["Wool", "صوف", "Laine", "Wolle", "Lana", "毛糸", "털실", "Lã", "Клубок", "毛线", "Lana", "毛線"],
    "414": ["Toy found!", "وجدت اللعبة!", "Jouet trouvé !", "Spielzeug gefunden!", "Giocattolo trovato!", "おもちゃ発見！", "장난감을 찾았어요!", "Brinquedo achado!", "Игрушка найдена!", "找到玩具了！", "¡Juguete encontrado!", "找到玩具了！"],
    "415": ["2 more taps", "نقرتان أخريان", "Touche encore 2 fois", "Noch 2-mal tippen", "Ancora 2 tocchi", "あと2回", "2번 더", "Mais 2 toques", "Ещё 2 нажатия", "再点2次", "2 toques más", "再點2次"],
    "416": ["1 more tap", "نقرة أخرى", "Touche encore 1 fois", "Noch 1-mal tippen", "Ancora 1 tocco", "あと1回", "1번 더", "Mais 1 toque", "Ещё 1 нажатие", "再点1次", "1 toque más", "再點1次"],
    "418": ["no cat", "لا قطة", "pas de chat", "keine Katze", "niente gatto", "猫はいない", "고양이 없음", "nada de gato", "кошки нет", "没有猫", "no hay gato", "沒有貓"],
    "419": ["Beep! no cat", "بيب! لا قطة", "Bip ! pas de chat", "Piep! Keine Katze", "Bip! Niente gatto", "ピッ！猫はいない", "삐! 고양이 없음", "Bip! Nada de gato", "Бип! Кошки нет", "嘀！没有猫", "¡Bip! No hay gato", "嗶！沒有貓"],
    "420": ["clothes", "ملابس", "vêtements", "Kleider", "vestiti", "服", "옷", "roupas", "одежда", "衣服", "ropa", "衣服"],
    "421": ["tap the clothes", "المس الملابس", "touche les vêtements", "tippe auf die Kleider", "tocca i vestiti", "服をタップ", "옷을 누르세요", "toque nas roupas", "нажми на одежду", "点击衣服", "toca la ropa", "點擊衣服"],
    "422": ["Caw! Caw!", "قاق! قاق!", "Croa ! Croa !", "Krah! Krah!", "Cra! Cra!", "カー！カー！", "까악! 까악!", "Cró! Cró!", "Кар! Кар!", "呱！呱！", "¡Cruac! ¡Cruac!", "呱！呱！"],
    "423": ["Zzz", "خخخ", "Zzz", "Zzz", "Zzz", "グーグー", "쿨쿨", "Zzz", "Хррр", "呼呼", "Zzz", "呼呼"],
    "424": ["Woof!", "هاو!", "Ouaf !", "Wuff!", "Bau!", "ワン！", "멍멍!", "Au au!", "Гав!", "汪！", "¡Guau!", "汪！"],
    "425": ["MOVERS", "نقل", "DÉMÉNAGEMENT", "UMZUG", "TRASLOCHI", "引越し", "이삿짐", "MUDANÇAS", "ПЕРЕЕЗД", "搬家", "MUDANZAS", "搬家"],
    "426": ["SHOES", "أحذية", "CHAUSSURES", "SCHUHE", "SCARPE", "くつ", "신발", "SAPATOS", "ОБУВЬ", "鞋", "ZAPATOS", "鞋"],
    "427": ["RICE", "أرز", "RIZ", "REIS", "RISO", "米", "쌀", "ARROZ", "РИС", "大米", "ARROZ", "白米"],
    # location scenes: the places
    "430": ["Backyard", "الفناء الخلفي", "Jardin", "Hinterhof", "Giardino sul retro", "裏庭", "뒷마당", "Quintal", "Задний двор", "后院", "Patio trasero", "後院"],
    "431": ["Bedroom (Mumbai)", "غرفة النوم (مومباي)", "Chambre (Mumbai)", "Schlafzimmer (Mumbai)", "Camera da letto (Mumbai)", "寝室（ムンバイ）", "침실 (뭄바이)", "Quarto (Mumbai)", "Спальня (Мумбаи)", "卧室（孟买）", "Dormitorio (Bombay)", "臥室（孟買）"],
    "432": ["Bedroom", "غرفة النوم", "Chambre", "Schlafzimmer", "Camera da letto", "寝室", "침실", "Quarto", "Спальня", "卧室", "Dormitorio", "臥室"],
    "433": ["Canteen", "المقصف", "Cantine", "Kantine", "Mensa", "食堂", "구내식당", "Cantina", "Столовая", "食堂", "Comedor", "食堂"],
    "434": ["Car park", "موقف السيارات", "Parking", "Parkplatz", "Parcheggio", "駐車場", "주차장", "Estacionamento", "Парковка", "停车场", "Aparcamiento", "停車場"],
    "435": ["Chinese garden", "حديقة صينية", "Jardin chinois", "Chinesischer Garten", "Giardino cinese", "中国庭園", "중국 정원", "Jardim chinês", "Китайский сад", "中式花园", "Jardín chino", "中式花園"],
    "436": ["Dhobi ghat", "دوبي غات", "Dhobi ghat", "Dhobi Ghat", "Dhobi ghat", "ドービー・ガート", "도비 가트", "Dhobi ghat", "Дхоби-гхат", "露天洗衣场", "Dhobi ghat", "露天洗衣場"],
    "437": ["Dog & bed", "الكلب والسرير", "Chien et panier", "Hund & Bett", "Cane e cuccia", "犬とベッド", "개와 침대", "Cão e cama", "Собака и лежанка", "狗和床", "Perro y cama", "狗和床"],
    "438": ["Fish market", "سوق السمك", "Marché aux poissons", "Fischmarkt", "Mercato del pesce", "魚市場", "수산 시장", "Mercado de peixe", "Рыбный рынок", "鱼市", "Mercado de pescado", "魚市"],
    "439": ["Packers & movers", "شركة النقل", "Déménageurs", "Umzugsfirma", "Traslochi", "引越し屋", "이삿짐센터", "Mudanças", "Грузчики", "搬家公司", "Mudanzas", "搬家公司"],
    "440": ["Restaurant kitchen", "مطبخ المطعم", "Cuisine du restaurant", "Restaurantküche", "Cucina del ristorante", "レストランの厨房", "식당 주방", "Cozinha do restaurante", "Кухня ресторана", "餐厅厨房", "Cocina del restaurante", "餐廳廚房"],
    "441": ["Roadside", "جانب الطريق", "Bord de la route", "Straßenrand", "Bordo strada", "道ばた", "길가", "Beira da estrada", "Обочина", "路边", "Borde de la carretera", "路邊"],
    "442": ["Roadside parking", "موقف على الطريق", "Parking de rue", "Parken am Straßenrand", "Parcheggio in strada", "路上駐車場", "길가 주차장", "Estacionamento na rua", "Парковка у дороги", "路边停车场", "Aparcamiento en la calle", "路邊停車場"],
    "443": ["Shoe shop", "متجر الأحذية", "Magasin de chaussures", "Schuhgeschäft", "Negozio di scarpe", "くつ屋", "신발 가게", "Sapataria", "Обувной магазин", "鞋店", "Zapatería", "鞋店"],
    "444": ["Playground", "ملعب", "Aire de jeux", "Spielplatz", "Parco giochi", "公園", "놀이터", "Parquinho", "Детская площадка", "游乐场", "Parque infantil", "遊樂場"],
    "445": ["Store room", "المخزن", "Débarras", "Abstellraum", "Ripostiglio", "物置", "창고", "Depósito", "Кладовая", "储藏室", "Trastero", "儲藏室"],
    "446": ["Yard (Mumbai)", "الفناء (مومباي)", "Cour (Mumbai)", "Hof (Mumbai)", "Cortile (Mumbai)", "中庭（ムンバイ）", "마당 (뭄바이)", "Pátio (Mumbai)", "Двор (Мумбаи)", "院子（孟买）", "Patio (Bombay)", "院子（孟買）"],
    # location scenes: the tappable objects
    "450": ["Bird house", "بيت الطيور", "Nichoir", "Vogelhaus", "Casetta per uccelli", "巣箱", "새집", "Casa de passarinho", "Скворечник", "鸟屋", "Casita de pájaros", "鳥屋"],
    "451": ["Gate", "بوابة", "Portail", "Tor", "Cancello", "門", "대문", "Portão", "Калитка", "大门", "Portón", "大門"],
    "452": ["Window", "نافذة", "Fenêtre", "Fenster", "Finestra", "窓", "창문", "Janela", "Окно", "窗户", "Ventana", "窗戶"],
    "453": ["Food table", "طاولة الطعام", "Table à manger", "Futtertisch", "Tavolo del cibo", "えさ台", "음식 탁자", "Mesa de comida", "Стол с едой", "食物桌", "Mesa de comida", "食物桌"],
    "454": ["Toy horse", "حصان لعبة", "Cheval jouet", "Spielzeugpferd", "Cavallino", "木馬", "장난감 말", "Cavalinho", "Лошадка", "玩具马", "Caballito", "玩具馬"],
    "455": ["Desk", "مكتب", "Bureau", "Schreibtisch", "Scrivania", "机", "책상", "Escrivaninha", "Письменный стол", "书桌", "Escritorio", "書桌"],
    "456": ["Door", "باب", "Porte", "Tür", "Porta", "ドア", "문", "Porta", "Дверь", "门", "Puerta", "門"],
    "457": ["Hockey stick", "عصا هوكي", "Crosse de hockey", "Hockeyschläger", "Mazza da hockey", "ホッケースティック", "하키 스틱", "Taco de hóquei", "Клюшка", "曲棍球棍", "Palo de hockey", "曲棍球棍"],
    "458": ["Clock", "ساعة", "Horloge", "Uhr", "Orologio", "時計", "시계", "Relógio", "Часы", "时钟", "Reloj", "時鐘"],
    "459": ["Pants", "سروال", "Pantalon", "Hose", "Pantaloni", "ズボン", "바지", "Calça", "Брюки", "裤子", "Pantalones", "褲子"],
    "460": ["Cupboard", "خزانة", "Placard", "Schrank", "Armadio", "戸棚", "찬장", "Armário", "Шкаф", "橱柜", "Armario", "櫥櫃"],
    "461": ["Drawer", "درج", "Tiroir", "Schublade", "Cassetto", "引き出し", "서랍", "Gaveta", "Ящик", "抽屉", "Cajón", "抽屜"],
    "462": ["Painting", "لوحة", "Tableau", "Gemälde", "Quadro", "絵", "그림", "Quadro", "Картина", "画", "Cuadro", "畫"],
    "463": ["Vase", "مزهرية", "Vase", "Vase", "Vaso", "花びん", "꽃병", "Vaso", "Ваза", "花瓶", "Jarrón", "花瓶"],
    "464": ["Lamp", "مصباح", "Lampe", "Lampe", "Lampada", "ランプ", "램프", "Luminária", "Лампа", "台灯", "Lámpara", "檯燈"],
    "465": ["Slippers", "شبشب", "Chaussons", "Hausschuhe", "Pantofole", "スリッパ", "슬리퍼", "Chinelos", "Тапочки", "拖鞋", "Zapatillas", "拖鞋"],
    "466": ["Curtain", "ستارة", "Rideau", "Vorhang", "Tenda", "カーテン", "커튼", "Cortina", "Штора", "窗帘", "Cortina", "窗簾"],
    "467": ["Wardrobe", "خزانة ملابس", "Armoire", "Kleiderschrank", "Guardaroba", "洋服だんす", "옷장", "Guarda-roupa", "Гардероб", "衣柜", "Ropero", "衣櫃"],
    "468": ["Bell & pigeon", "جرس وحمامة", "Cloche et pigeon", "Glocke & Taube", "Campana e piccione", "ベルとハト", "종과 비둘기", "Sino e pombo", "Колокол и голубь", "铃铛和鸽子", "Campana y paloma", "鈴鐺和鴿子"],
    "469": ["Side door", "باب جانبي", "Porte latérale", "Seitentür", "Porta laterale", "横のドア", "옆문", "Porta lateral", "Боковая дверь", "侧门", "Puerta lateral", "側門"],
    "470": ["Cooking pot", "قدر الطبخ", "Marmite", "Kochtopf", "Pentola", "鍋", "냄비", "Panela", "Кастрюля", "锅", "Olla", "鍋"],
    "471": ["Table", "طاولة", "Table", "Tisch", "Tavolo", "テーブル", "탁자", "Mesa", "Стол", "桌子", "Mesa", "桌子"],
    "472": ["Dustbin", "سلة المهملات", "Corbeille", "Mülleimer", "Cestino", "くずかご", "휴지통", "Lixeira", "Урна", "垃圾桶", "Papelera", "垃圾桶"],
    "473": ["Bottle", "زجاجة", "Bouteille", "Flasche", "Bottiglia", "びん", "병", "Garrafa", "Бутылка", "瓶子", "Botella", "瓶子"],
    "474": ["Car", "سيارة", "Voiture", "Auto", "Auto", "車", "자동차", "Carro", "Машина", "汽车", "Coche", "汽車"],
    "475": ["Lucky cat", "قطة الحظ", "Chat porte-bonheur", "Glückskatze", "Gatto portafortuna", "招き猫", "행운의 고양이", "Gato da sorte", "Кошка удачи", "招财猫", "Gato de la suerte", "招財貓"],
    "476": ["Bonsai", "بونساي", "Bonsaï", "Bonsai", "Bonsai", "盆栽", "분재", "Bonsai", "Бонсай", "盆景", "Bonsái", "盆景"],
    "477": ["Lantern", "فانوس", "Lanterne", "Laterne", "Lanterna", "ちょうちん", "등불", "Lanterna", "Фонарь", "灯笼", "Farol", "燈籠"],
    "478": ["Pagoda", "باغودا", "Pagode", "Pagode", "Pagoda", "五重塔", "탑", "Pagode", "Пагода", "宝塔", "Pagoda", "寶塔"],
    "479": ["Pond", "بركة", "Mare", "Teich", "Stagno", "池", "연못", "Lago", "Пруд", "池塘", "Estanque", "池塘"],
    "480": ["Washerman", "الغسّال", "Blanchisseur", "Wäscher", "Lavandaio", "洗濯屋さん", "세탁부", "Lavadeiro", "Прачка", "洗衣工", "Lavandero", "洗衣工"],
    "481": ["Clothes line", "حبل الغسيل", "Corde à linge", "Wäscheleine", "Stendibiancheria", "物干し", "빨랫줄", "Varal", "Бельевая верёвка", "晾衣绳", "Tendedero", "曬衣繩"],
    "482": ["Bucket", "دلو", "Seau", "Eimer", "Secchio", "バケツ", "양동이", "Balde", "Ведро", "水桶", "Cubo", "水桶"],
    "483": ["Laundry", "غسيل", "Linge", "Wäsche", "Bucato", "洗濯物", "빨래", "Roupa suja", "Бельё", "待洗衣物", "Colada", "待洗衣物"],
    "484": ["Boat", "قارب", "Bateau", "Boot", "Barca", "ボート", "보트", "Barco", "Лодка", "小船", "Barca", "小船"],
    "485": ["Dog bed", "سرير الكلب", "Panier du chien", "Hundebett", "Cuccia", "犬のベッド", "강아지 침대", "Cama do cachorro", "Лежанка", "狗床", "Cama del perro", "狗床"],
    "486": ["Kennel", "بيت الكلب", "Niche", "Hundehütte", "Canile", "犬小屋", "개집", "Casinha", "Будка", "狗窝", "Caseta", "狗屋"],
    "487": ["Basket", "سلة", "Panier", "Korb", "Cesto", "かご", "바구니", "Cesto", "Корзина", "篮子", "Cesta", "籃子"],
    "488": ["Sofa", "أريكة", "Canapé", "Sofa", "Divano", "ソファ", "소파", "Sofá", "Диван", "沙发", "Sofá", "沙發"],
    "489": ["Fish seller", "بائع السمك", "Poissonnier", "Fischhändler", "Pescivendolo", "魚屋さん", "생선 장수", "Peixeiro", "Торговец рыбой", "鱼贩", "Pescadero", "魚販"],
    "490": ["Fish basket", "سلة السمك", "Panier à poissons", "Fischkorb", "Cesta del pesce", "魚かご", "생선 바구니", "Cesto de peixe", "Корзина с рыбой", "鱼篮", "Cesta de pescado", "魚籃"],
    "491": ["Crow", "غراب", "Corbeau", "Krähe", "Corvo", "カラス", "까마귀", "Corvo", "Ворона", "乌鸦", "Cuervo", "烏鴉"],
    "492": ["Carton", "كرتونة", "Carton", "Karton", "Scatolone", "段ボール箱", "종이 상자", "Caixa de papelão", "Коробка", "纸箱", "Caja de cartón", "紙箱"],
    "493": ["Moving truck", "شاحنة النقل", "Camion de déménagement", "Umzugswagen", "Camion dei traslochi", "引越しトラック", "이삿짐 트럭", "Caminhão de mudança", "Грузовик", "搬家卡车", "Camión de mudanzas", "搬家卡車"],
    "494": ["Pot cover", "غطاء القدر", "Couvercle", "Topfdeckel", "Coperchio", "鍋のふた", "냄비 뚜껑", "Tampa da panela", "Крышка", "锅盖", "Tapa", "鍋蓋"],
    "495": ["Trolley", "عربة", "Chariot", "Servierwagen", "Carrello", "ワゴン", "카트", "Carrinho", "Тележка", "手推车", "Carrito", "手推車"],
    "496": ["Water tap", "صنبور الماء", "Robinet", "Wasserhahn", "Rubinetto", "蛇口", "수도꼭지", "Torneira", "Кран", "水龙头", "Grifo", "水龍頭"],
    "497": ["Oven", "فرن", "Four", "Ofen", "Forno", "オーブン", "오븐", "Forno", "Духовка", "烤箱", "Horno", "烤箱"],
    "498": ["Fridge", "ثلاجة", "Frigo", "Kühlschrank", "Frigorifero", "冷蔵庫", "냉장고", "Geladeira", "Холодильник", "冰箱", "Nevera", "冰箱"],
    "499": ["Box", "صندوق", "Boîte", "Kiste", "Scatola", "箱", "상자", "Caixa", "Ящик", "箱子", "Caja", "箱子"],
    "500": ["Fruit cart", "عربة الفاكهة", "Charrette de fruits", "Obstkarren", "Carretto della frutta", "果物の屋台", "과일 수레", "Carrinho de frutas", "Тележка с фруктами", "水果车", "Carro de fruta", "水果車"],
    "501": ["Bench", "مقعد", "Banc", "Bank", "Panchina", "ベンチ", "벤치", "Banco", "Скамейка", "长椅", "Banco", "長椅"],
    "502": ["Garbage bin", "حاوية القمامة", "Poubelle", "Mülltonne", "Bidone", "ごみ箱", "쓰레기통", "Lata de lixo", "Мусорный бак", "垃圾箱", "Contenedor", "垃圾箱"],
    "503": ["Dog", "كلب", "Chien", "Hund", "Cane", "犬", "개", "Cachorro", "Собака", "狗", "Perro", "狗"],
    "504": ["Gumboots", "أحذية مطاطية", "Bottes en caoutchouc", "Gummistiefel", "Stivali di gomma", "長ぐつ", "장화", "Galochas", "Резиновые сапоги", "雨靴", "Botas de agua", "雨靴"],
    "505": ["Shoebox", "علبة الأحذية", "Boîte à chaussures", "Schuhkarton", "Scatola da scarpe", "くつ箱", "신발 상자", "Caixa de sapatos", "Обувная коробка", "鞋盒", "Caja de zapatos", "鞋盒"],
    "506": ["Size box", "علبة المقاسات", "Boîte des pointures", "Größenkiste", "Scatola delle misure", "サイズ箱", "사이즈 상자", "Caixa de tamanhos", "Коробка размеров", "尺码盒", "Caja de tallas", "尺碼盒"],
    "507": ["Shelf", "رف", "Étagère", "Regal", "Scaffale", "棚", "선반", "Prateleira", "Полка", "架子", "Estante", "架子"],
    "508": ["Stool", "كرسي صغير", "Tabouret", "Hocker", "Sgabello", "スツール", "의자", "Banquinho", "Табурет", "凳子", "Taburete", "凳子"],
    "509": ["Mirror", "مرآة", "Miroir", "Spiegel", "Specchio", "鏡", "거울", "Espelho", "Зеркало", "镜子", "Espejo", "鏡子"],
    "510": ["Pendulum", "بندول", "Pendule", "Pendel", "Pendolo", "振り子", "진자", "Pêndulo", "Маятник", "钟摆", "Péndulo", "鐘擺"],
    "511": ["Seesaw", "أرجوحة التوازن", "Bascule", "Wippe", "Altalena a bilico", "シーソー", "시소", "Gangorra", "Качалка", "跷跷板", "Balancín", "蹺蹺板"],
    "512": ["Ride car", "سيارة ركوب", "Petite voiture", "Tretauto", "Macchinina", "乗用カー", "붕붕카", "Carrinho", "Машинка", "玩具车", "Cochecito", "玩具車"],
    "513": ["Swing", "أرجوحة", "Balançoire", "Schaukel", "Altalena", "ぶらんこ", "그네", "Balanço", "Качели", "秋千", "Columpio", "鞦韆"],
    "514": ["Barrel", "برميل", "Tonneau", "Fass", "Botte", "たる", "통", "Barril", "Бочка", "木桶", "Barril", "木桶"],
    "515": ["Sacks", "أكياس", "Sacs", "Säcke", "Sacchi", "袋", "자루", "Sacos", "Мешки", "麻袋", "Sacos", "麻袋"],
    "516": ["Ladder", "سلم", "Échelle", "Leiter", "Scala", "はしご", "사다리", "Escada", "Лестница", "梯子", "Escalera", "梯子"],
    "517": ["Trunk", "صندوق خشبي", "Malle", "Truhe", "Baule", "トランク", "트렁크", "Baú", "Сундук", "衣箱", "Baúl", "衣箱"],
    "518": ["Broom", "مكنسة", "Balai", "Besen", "Scopa", "ほうき", "빗자루", "Vassoura", "Метла", "扫帚", "Escoba", "掃帚"],
    "519": ["Bicycle", "دراجة", "Vélo", "Fahrrad", "Bicicletta", "自転車", "자전거", "Bicicleta", "Велосипед", "自行车", "Bicicleta", "腳踏車"],
    "520": ["Drain cover", "غطاء المصرف", "Plaque d'égout", "Gullydeckel", "Tombino", "排水溝のふた", "배수구 덮개", "Tampa do ralo", "Решётка стока", "排水沟盖", "Rejilla", "排水溝蓋"],
    "521": ["Letter box", "صندوق البريد", "Boîte aux lettres", "Briefkasten", "Cassetta delle lettere", "郵便受け", "우편함", "Caixa de correio", "Почтовый ящик", "信箱", "Buzón", "信箱"],
    "522": ["Sewer", "بالوعة", "Égout", "Kanal", "Fogna", "下水口", "하수구", "Bueiro", "Люк", "下水道口", "Alcantarilla", "下水道口"],
    # the bonus minigame and the older episode-complete screen
    "540": ["CAT & DOG RAIN", "مطر القطط والكلاب", "PLUIE DE CHATS ET CHIENS", "KATZEN- & HUNDEREGEN", "PIOGGIA DI CANI E GATTI", "猫と犬の雨", "고양이와 개의 비", "CHUVA DE GATOS E CÃES", "ДОЖДЬ ИЗ КОШЕК И СОБАК", "猫狗雨", "LLUVIA DE GATOS Y PERROS", "貓狗雨"],
    "541": ["cats and dogs tapped", "قطط وكلاب لُمست", "chats et chiens touchés", "angetippte Katzen und Hunde", "gatti e cani toccati", "タップした猫と犬", "누른 고양이와 개", "gatos e cães tocados", "нажато кошек и собак", "已点击的猫和狗", "gatos y perros tocados", "已點擊的貓和狗"],
    "542": ["BONUS RAIN!", "مطر المكافأة!", "PLUIE BONUS !", "BONUS-REGEN!", "PIOGGIA BONUS!", "ボーナスの雨！", "보너스 비!", "CHUVA BÔNUS!", "БОНУСНЫЙ ДОЖДЬ!", "奖励雨！", "¡LLUVIA DE BONUS!", "獎勵雨！"],
    "543": ["Tap the cats: each one wins taps", "المس القطط: كل قطة تربحك نقرات", "Touche les chats : chacun te fait gagner des coups", "Tippe die Katzen an: jede bringt dir Züge", "Tocca i gatti: ognuno ti fa vincere tocchi", "猫をタップ：1匹ごとにタップがもらえる", "고양이를 누르세요: 한 마리마다 탭을 얻어요", "Toque nos gatos: cada um dá toques", "Нажимай на кошек: каждая даёт ходы", "点击猫：每只都能赢得点击次数", "Toca los gatos: cada uno te da toques", "點擊貓：每隻都能贏得點擊次數"],
    "544": ["Spare the dogs: each one costs taps", "تجنّب الكلاب: كل كلب يكلفك نقرات", "Épargne les chiens : chacun te coûte des coups", "Verschone die Hunde: jeder kostet Züge", "Risparmia i cani: ognuno costa tocchi", "犬はタップしないで：1匹ごとにタップが減る", "개는 피하세요: 한 마리마다 탭이 줄어요", "Poupe os cães: cada um custa toques", "Не трогай собак: каждая отнимает ходы", "别点狗：每只都会扣除点击次数", "Deja a los perros: cada uno cuesta toques", "別點狗：每隻都會扣除點擊次數"],
    "545": ["End with a total above 0 to open the next episode", "أنهِ بمجموع أكبر من 0 لتفتح الحلقة التالية", "Termine avec un total au-dessus de 0 pour ouvrir l'épisode suivant", "Mit einer Summe über 0 öffnest du die nächste Episode", "Chiudi con un totale sopra 0 per aprire il prossimo episodio", "合計が0より多ければ次のエピソードが開きます", "합계가 0보다 크면 다음 에피소드가 열려요", "Termine com total acima de 0 para abrir o próximo episódio", "Итог больше 0 открывает следующий эпизод", "总计大于0即可开启下一集", "Termina con un total mayor que 0 para abrir el siguiente episodio", "總計大於0即可開啟下一集"],
    "546": ["START", "ابدأ", "DÉMARRER", "START", "VIA", "スタート", "시작", "COMEÇAR", "СТАРТ", "开始", "EMPEZAR", "開始"],
    "547": ["PAUSE", "إيقاف", "PAUSE", "PAUSE", "PAUSA", "ポーズ", "일시정지", "PAUSA", "ПАУЗА", "暂停", "PAUSA", "暫停"],
    "548": ["PAUSED", "متوقف مؤقتًا", "EN PAUSE", "PAUSIERT", "IN PAUSA", "一時停止中", "일시정지됨", "PAUSADO", "ПАУЗА", "已暂停", "EN PAUSA", "已暫停"],
    "549": ["RESUME", "متابعة", "REPRENDRE", "WEITER", "RIPRENDI", "再開", "계속", "RETOMAR", "ПРОДОЛЖИТЬ", "继续", "REANUDAR", "繼續"],
    "550": ["RESULT", "النتيجة", "RÉSULTAT", "ERGEBNIS", "RISULTATO", "結果", "결과", "RESULTADO", "ИТОГ", "结果", "RESULTADO", "結果"],
    "551": ["Cats", "قطط", "Chats", "Katzen", "Gatti", "猫", "고양이", "Gatos", "Кошки", "猫", "Gatos", "貓"],
    "552": ["Dogs", "كلاب", "Chiens", "Hunde", "Cani", "犬", "개", "Cães", "Собаки", "狗", "Perros", "狗"],
    "553": ["Taps won", "نقرات مكسوبة", "Coups gagnés", "Gewonnene Züge", "Tocchi vinti", "獲得タップ", "얻은 탭", "Toques ganhos", "Выиграно ходов", "赢得点击", "Toques ganados", "贏得點擊"],
    "554": ["Taps left", "نقرات متبقية", "Coups restants", "Übrige Züge", "Tocchi rimasti", "残りタップ", "남은 탭", "Toques restantes", "Осталось ходов", "剩余点击", "Toques restantes", "剩餘點擊"],
    "555": ["Total", "المجموع", "Total", "Summe", "Totale", "合計", "합계", "Total", "Итого", "总计", "Total", "總計"],
    "556": ["Not enough taps to go on: try again!", "النقرات لا تكفي للمتابعة: حاول مجددًا!", "Pas assez de coups pour continuer : réessaie !", "Zu wenige Züge zum Weiterspielen: versuch es noch einmal!", "Tocchi insufficienti per proseguire: riprova!", "タップが足りません：もう一度！", "탭이 부족해요: 다시 해 보세요!", "Toques insuficientes para seguir: tente de novo!", "Мало ходов, чтобы продолжить: попробуй ещё!", "点击次数不够：再试一次！", "No hay toques suficientes: ¡inténtalo de nuevo!", "點擊次數不夠：再試一次！"],
    "557": ["CONTINUE", "تابع", "CONTINUER", "WEITER", "CONTINUA", "つづける", "계속하기", "CONTINUAR", "ДАЛЕЕ", "继续", "CONTINUAR", "繼續"],
    "558": ["PLAY AGAIN", "العب مجددًا", "REJOUER", "NOCHMAL", "GIOCA ANCORA", "もう一度", "다시 하기", "JOGAR DE NOVO", "ЕЩЁ РАЗ", "再玩一次", "JUGAR OTRA VEZ", "再玩一次"],
    "559": ["PLAY", "العب", "JOUER", "SPIELEN", "GIOCA", "プレイ", "플레이", "JOGAR", "ИГРАТЬ", "开始", "JUGAR", "開始"],
    "560": ["EPISODE COMPLETE!", "اكتملت الحلقة!", "ÉPISODE TERMINÉ !", "EPISODE GESCHAFFT!", "EPISODIO COMPLETATO!", "エピソードクリア！", "에피소드 완료!", "EPISÓDIO CONCLUÍDO!", "ЭПИЗОД ПРОЙДЕН!", "本集完成！", "¡EPISODIO COMPLETADO!", "本集完成！"],
    "561": ["NEXT EPISODE", "الحلقة التالية", "ÉPISODE SUIVANT", "NÄCHSTE EPISODE", "PROSSIMO EPISODIO", "次のエピソード", "다음 에피소드", "PRÓXIMO EPISÓDIO", "СЛЕДУЮЩИЙ ЭПИЗОД", "下一集", "SIGUIENTE EPISODIO", "下一集"],
    "562": ["NEW EPISODE", "حلقة جديدة", "NOUVEL ÉPISODE", "NEUE EPISODE", "NUOVO EPISODIO", "新しいエピソード", "새 에피소드", "NOVO EPISÓDIO", "НОВЫЙ ЭПИЗОД", "新的一集", "NUEVO EPISODIO", "新的一集"],
    "563": ["ONE MORE EPISODE", "حلقة أخرى", "ENCORE UN ÉPISODE", "NOCH EINE EPISODE", "UN ALTRO EPISODIO", "もう1エピソード", "에피소드 하나 더", "MAIS UM EPISÓDIO", "ЕЩЁ ОДИН ЭПИЗОД", "再来一集", "UN EPISODIO MÁS", "再來一集"],
}

# Texts around a word or number that stays as it is ("{}"): the spell puzzles' titles, one id
# per word of data/levels/tile.json from 380, and the channel numbers of the television, 392 on.
SPELL = ["Spell: {}", "تهجَّ: {}", "Épelle : {}", "Buchstabiere: {}", "Componi: {}", "つづろう：{}", "철자 맞추기: {}", "Soletre: {}", "Составь слово: {}", "拼写：{}", "Deletrea: {}", "拼寫：{}"]
CHANNEL = ["CH {}", "قناة {}", "Ch. {}", "Kanal {}", "Can. {}", "{}ch", "{}번", "Canal {}", "Кан. {}", "{}台", "Canal {}", "{}台"]
CHANNELS = 7


def _tile_words():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    with open(os.path.join(root, "data", "levels", "tile.json"), encoding="utf-8") as f:
        return [row["art"]["word"] for row in json.load(f)["scenes"] if "word" in row.get("art", {})]


for _n, _word in enumerate(_tile_words()):
    TEXTS[str(380 + _n)] = [t.format(_word) for t in SPELL]
for _n in range(CHANNELS):
    TEXTS[str(392 + _n)] = [t.format(_n + 1) for t in CHANNEL]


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
        # Ids from 300 on are all this file's: one it no longer has leaves the language files.
        strings = [s for s in doc["strings"]["string"] if int(s["id"]) < 300]
        strings += [{"id": tid, "text": texts[i]} for tid, texts in TEXTS.items()]
        strings.sort(key=lambda s: int(s["id"]))
        doc["strings"]["string"] = strings
        with open(path, "w", encoding="utf-8") as f:
            json.dump(doc, f, ensure_ascii=False, indent=1)
            f.write("\n")
    print("wrote %d scene texts into %d language files" % (len(TEXTS), len(LANGS)))


if __name__ == "__main__":
    main()
