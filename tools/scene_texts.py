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
}


def text_id(english):
    """The id of a scene text, found by its English text."""
    for tid, texts in TEXTS.items():
        if texts[0] == english:
            return tid
    raise SystemExit("no scene text id for: " + english)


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
