<?xml version="1.0" encoding="UTF-8"?>
<!-- Our visualisation of the PIT-36L(10) declaration (reconstructed schema), built on the
     shared templates; parts and boxes follow the paper form. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform" xmlns:xs="http://www.w3.org/2001/XMLSchema"
    xmlns:tns="http://crd.gov.pl/wzor/2014/12/01/PIT36L/" exclude-result-prefixes="tns xs">
  <xsl:import href="WspolneSzablonyWizualizacji_v2-0E.xsl"/>
  <xsl:output method="html" encoding="UTF-8" indent="yes"/>
  <xsl:template match="tns:Deklaracja">
    <html>
      <head>
        <title>PIT-36L(10)</title>
        <xsl:call-template name="StyleWspolne"/>
      </head>
      <body>
        <h1 class="nazwa">PIT-36L ZEZNANIE O WYSOKOŚCI OSIĄGNIĘTEGO DOCHODU (PONIESIONEJ STRATY) W ROKU PODATKOWYM
          <xsl:value-of select="tns:Naglowek/tns:Rok"/></h1>
        <xsl:call-template name="MiejsceICel"><xsl:with-param name="sekcja" select="'A.'"/><xsl:with-param name="tytul" select="'MIEJSCE I CEL SKŁADANIA ZEZNANIA'"/></xsl:call-template>
        <xsl:call-template name="DaneOsobDeklaracji"><xsl:with-param name="podatnik" select="'B. DANE IDENTYFIKACYJNE'"/><xsl:with-param name="malzonek" select="''"/></xsl:call-template>
        <h2 class="tytul-sekcja-blok">C. INFORMACJE DODATKOWE</h2>
        <table class="normalna">
          <tr><td class="niewypelnianeopisy">10.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_10']"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">11.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_11']"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">12. Rok zwolnienia</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_12']"/></xsl:call-template></td></tr>
        </table>
        <h2 class="tytul-sekcja-blok">D. DOCHÓD / STRATA</h2>
        <table class="normalna">
          <tr><td class="niewypelnianeopisy">13.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_13']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">14.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_14']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">15.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_15']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">16.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_16']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">17.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_17']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">18.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_18']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">19.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_19']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">20.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_20']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">21.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_21']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">22.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_22']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
        </table>
        <h2 class="tytul-sekcja-blok">E. ODLICZENIA OD DOCHODU</h2>
        <table class="normalna">
          <tr><td class="niewypelnianeopisy">23. Straty z lat ubiegłych</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_23']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">223. Źródła strat</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_223']"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">24. Składki na ubezpieczenia społeczne</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_24']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">25. w tym składki zapłacone za granicą</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_25']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">26. Wpłaty na IKZE</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_26']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">27. Dochód po odliczeniach</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_27']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
        </table>
        <h2 class="tytul-sekcja-blok">F. DOCHÓD ZWIĘKSZAJĄCY PODSTAWĘ OPODATKOWANIA / STRATA DO ODLICZENIA</h2>
        <table class="normalna">
          <tr><td class="niewypelnianeopisy">28. Odliczenia, do których utracono prawo</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_28']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">29. Kwota zwiększająca podstawę</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_29']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">30. Kwota zmniejszająca stratę z działalności</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_30']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">31. Kwota zmniejszająca stratę z działów specjalnych</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_31']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">32. Strata z działalności po zmniejszeniu</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_32']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">33. Strata z działów specjalnych po zmniejszeniu</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_33']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
        </table>
        <h2 class="tytul-sekcja-blok">G. OBLICZENIE PODATKU</h2>
        <table class="normalna">
          <tr><td class="niewypelnianeopisy">34. Dochód do opodatkowania</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_34']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">35. Podstawa opodatkowania</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_35']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">36. Podatek 19%</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_36']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">37. Kwoty zwiększające podatek</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_37']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">38. Podatek zapłacony za granicą</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_38']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">39. Podatek</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_39']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
        </table>
        <h2 class="tytul-sekcja-blok">H. ODLICZENIA OD PODATKU</h2>
        <table class="normalna">
          <tr><td class="niewypelnianeopisy">40. Składki na ubezpieczenie zdrowotne</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_40']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">41. w tym składki zapłacone za granicą</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_41']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">42. Ulga z art. 27g ustawy</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_42']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
        </table>
        <h2 class="tytul-sekcja-blok">I. PODATEK NALEŻNY</h2>
        <table class="normalna">
          <tr><td class="niewypelnianeopisy">43. Podatek po odliczeniach</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_43']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">44. Podatek należny</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_44']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
        </table>
        <h2 class="tytul-sekcja-blok">J. KWOTA DO ZAPŁATY / NADPŁATA</h2>
        <table class="normalna">
          <tr><td class="niewypelnianeopisy">45. Suma należnych zaliczek</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_45']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">46. Różnica (poz. 44 - 45)</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_46']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">47. Różnica (poz. 45 - 44)</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_47']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">48. Suma zaliczek wpłaconych</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_48']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">49. Zryczałtowany podatek</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_49']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">50. Podatek od przychodów z zagranicy</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_50']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">51. Podatek zapłacony za granicą (art. 30a ust. 9)</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_51']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">52. Podatek zapłacony za granicą (art. 30a ust. 10)</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_52']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">53. Różnica (poz. 50 - 51 - 52)</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_53']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">54. Różnica (poz. 51 + 52 - 50)</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_54']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">55. Do zapłaty</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_55']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">56. Nadpłata</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_56']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
        </table>
        <h2 class="tytul-sekcja-blok">K. ZRYCZAŁTOWANY PODATEK W POSZCZEGÓLNYCH MIESIĄCACH</h2>
        <table class="normalna">
          <tr><td class="niewypelnianeopisy">57. Styczeń</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_57']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">58. Luty</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_58']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">59. Marzec</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_59']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">60. Kwiecień</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_60']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">61. Maj</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_61']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">62. Czerwiec</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_62']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">63. Lipiec</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_63']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">64. Sierpień</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_64']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">65. Wrzesień</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_65']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">66. Październik</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_66']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">67. Listopad</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_67']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">68. Grudzień</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_68']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
        </table>
        <h2 class="tytul-sekcja-blok">L. ODSETKI W POSZCZEGÓLNYCH MIESIĄCACH</h2>
        <table class="normalna">
          <tr><td class="niewypelnianeopisy">69. Styczeń</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_69']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">70. Luty</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_70']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">71. Marzec</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_71']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">72. Kwiecień</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_72']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">73. Maj</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_73']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">74. Czerwiec</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_74']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">75. Lipiec</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_75']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">76. Sierpień</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_76']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">77. Wrzesień</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_77']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">78. Październik</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_78']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">79. Listopad</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_79']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">80. Grudzień</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_80']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
        </table>
        <h2 class="tytul-sekcja-blok">M. ZALICZKI NALEŻNE W POSZCZEGÓLNYCH MIESIĄCACH</h2>
        <table class="normalna">
          <tr><td class="niewypelnianeopisy">81. Styczeń</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_81']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">82. Luty</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_82']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">83. Marzec</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_83']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">84. Kwiecień</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_84']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">85. Maj</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_85']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">86. Czerwiec</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_86']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">87. Lipiec</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_87']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">88. Sierpień</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_88']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">89. Wrzesień</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_89']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">90. Październik</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_90']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">91. Listopad</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_91']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">92. Grudzień</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_92']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
        </table>
        <h2 class="tytul-sekcja-blok">O. WNIOSEK O PRZEKAZANIE 1% PODATKU NALEŻNEGO NA RZECZ ORGANIZACJI POŻYTKU PUBLICZNEGO (OPP)</h2>
        <table class="normalna">
          <tr><td class="niewypelnianeopisy">94. Numer KRS</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_94']"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">95. Wnioskowana kwota</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_95']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">96. Cel szczegółowy 1%</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_96']"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">97.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_97']"/></xsl:call-template></td></tr>
        </table>
        <h2 class="tytul-sekcja-blok">P. INFORMACJE UZUPEŁNIAJĄCE</h2>
        <table class="normalna">
          <tr><td class="niewypelnianeopisy">98. Informacje uzupełniające</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_98']"/></xsl:call-template></td></tr>
        </table>
        <h2 class="tytul-sekcja-blok">R. INFORMACJA O ZAŁĄCZNIKACH</h2>
        <table class="normalna">
          <tr><td class="niewypelnianeopisy">99. Liczba PIT/B</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_99']"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">100. Liczba PIT/Z</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_100']"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">101. Liczba PIT/ZG</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_101']"/></xsl:call-template></td></tr>
        </table>
        <h2 class="tytul-sekcja-blok">S. PODPIS PODATNIKA</h2>
        <table class="normalna">
          <tr><td class="niewypelnianeopisy">104. Podpis podatnika</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_104']"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">105. Data wypełnienia</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_105']"/></xsl:call-template></td></tr>
        </table>
        <xsl:for-each select="*[local-name()='Zalaczniki']/*[local-name()='Zalacznik_PIT_O']">
          <xsl:variable name="poz" select="*[local-name()='PozycjeSzczegolowe']"/>
          <h2 class="tytul-sekcja-blok">ZAŁĄCZNIK PIT/O(20) NR <xsl:value-of select="position()"/> INFORMACJA O ODLICZENIACH OD DOCHODU (PRZYCHODU) I OD PODATKU</h2>
          <h2 class="tytul-sekcja-blok">A. DANE IDENTYFIKACYJNE PODATNIKA I MAŁŻONKA</h2>
          <h3 class="tytul-sekcja-blok">A.1. DANE PODATNIKA</h3>
          <table class="normalna">
            <tr><td class="niewypelnianeopisy">5. Nazwisko</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_5']"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">6. Pierwsze imię</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_6']"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">7. Data urodzenia</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_7']"/></xsl:call-template></td></tr>
          </table>
          <h3 class="tytul-sekcja-blok">A.2. DANE MAŁŻONKA</h3>
          <table class="normalna">
            <tr><td class="niewypelnianeopisy">8. Nazwisko</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_8']"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">9. Pierwsze imię</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_9']"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">10. Data urodzenia</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_10']"/></xsl:call-template></td></tr>
          </table>
          <h2 class="tytul-sekcja-blok">B. ODLICZENIA OD DOCHODU (PRZYCHODU)</h2>
          <table class="normalna">
            <tr><td class="niewypelnianeopisy">11.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_11']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">12.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_12']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">13.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_13']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">14.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_14']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">15.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_15']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">16.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_16']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">17.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_17']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">18.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_18']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">19.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_19']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">20.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_20']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">21.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_21']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">22.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_22']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">23. Podatnik</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_23']"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">24. Małżonek</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_24']"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">25.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_25']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">26.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_26']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">27.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_27']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">28.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_28']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">29.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_29']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">30.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_30']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">31.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_31']"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">32.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_32']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">33.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_33']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">34.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_34']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">35.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_35']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          </table>
          <h2 class="tytul-sekcja-blok">C. ODLICZENIA OD PODATKU</h2>
          <table class="normalna">
            <tr><td class="niewypelnianeopisy">36.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_36']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">37.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_37']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">38.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_38']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">39.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_39']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">40.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_40']"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">41.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_41']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">42.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_42']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">43.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_43']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">44.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_44']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">45.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_45']"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">46.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_46']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">47.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_47']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">48.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_48']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">49.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_49']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          </table>
          <h2 class="tytul-sekcja-blok">D. INFORMACJA O OBDAROWANYCH</h2>
          <h3 class="tytul-sekcja-blok">D.1. OBDAROWANY NR 1</h3>
          <table class="normalna">
            <tr><td class="niewypelnianeopisy">51. Nazwa (imię i nazwisko)</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_51']"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">52. Kraj</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_52']"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">54. Miejscowość</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_54']"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">55. Ulica</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_55']"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">56. Nr domu</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_56']"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">57. Nr lokalu</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_57']"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">58. Kod pocztowy</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_58']"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">59. Poczta</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_59']"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">60. Kwota darowizny - podatnik</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_60']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">61. Kwota darowizny - małżonek</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_61']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          </table>
          <h3 class="tytul-sekcja-blok">D.2. OBDAROWANY NR 2</h3>
          <table class="normalna">
            <tr><td class="niewypelnianeopisy">71. Nazwa (imię i nazwisko)</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_71']"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">72. Kraj</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_72']"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">74. Miejscowość</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_74']"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">75. Ulica</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_75']"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">76. Nr domu</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_76']"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">77. Nr lokalu</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_77']"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">78. Kod pocztowy</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_78']"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">79. Poczta</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_79']"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">80. Kwota darowizny - podatnik</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_80']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">81. Kwota darowizny - małżonek</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_81']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          </table>
          <h2 class="tytul-sekcja-blok">E. INFORMACJA O DZIECIACH</h2>
          <h3 class="tytul-sekcja-blok">E.1. DZIECKO NR 1</h3>
          <table class="normalna">
            <tr><td class="niewypelnianeopisy">91. Numer PESEL</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_91']"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">92. Imię</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_92']"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">93. Nazwisko</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_93']"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">94. Data urodzenia</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_94']"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">95. Podatnik - opieka przez cały rok</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_95']"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">96. Małżonek - opieka przez cały rok</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_96']"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">99. Kwota ulgi - podatnik</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_99']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">100. Kwota ulgi - małżonek</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_100']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          </table>
          <h3 class="tytul-sekcja-blok">E.2. DZIECKO NR 2</h3>
          <table class="normalna">
            <tr><td class="niewypelnianeopisy">101. Numer PESEL</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_101']"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">102. Imię</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_102']"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">103. Nazwisko</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_103']"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">104. Data urodzenia</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_104']"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">105. Podatnik - opieka przez cały rok</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_105']"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">106. Małżonek - opieka przez cały rok</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_106']"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">109. Kwota ulgi - podatnik</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_109']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">110. Kwota ulgi - małżonek</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_110']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          </table>
          <h3 class="tytul-sekcja-blok">E.3. DZIECKO NR 3</h3>
          <table class="normalna">
            <tr><td class="niewypelnianeopisy">111. Numer PESEL</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_111']"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">112. Imię</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_112']"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">113. Nazwisko</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_113']"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">114. Data urodzenia</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_114']"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">115. Podatnik - opieka przez cały rok</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_115']"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">116. Małżonek - opieka przez cały rok</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_116']"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">119. Kwota ulgi - podatnik</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_119']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">120. Kwota ulgi - małżonek</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_120']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          </table>
          <h3 class="tytul-sekcja-blok">E.4. DZIECKO NR 4</h3>
          <table class="normalna">
            <tr><td class="niewypelnianeopisy">121. Numer PESEL</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_121']"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">122. Imię</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_122']"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">123. Nazwisko</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_123']"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">124. Data urodzenia</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_124']"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">125. Podatnik - opieka przez cały rok</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_125']"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">126. Małżonek - opieka przez cały rok</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_126']"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">129. Kwota ulgi - podatnik</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_129']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">130. Kwota ulgi - małżonek</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_130']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          </table>
          <h3 class="tytul-sekcja-blok">E.5. DZIECKO NR 5</h3>
          <table class="normalna">
            <tr><td class="niewypelnianeopisy">131. Numer PESEL</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_131']"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">132. Imię</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_132']"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">133. Nazwisko</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_133']"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">134. Data urodzenia</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_134']"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">135. Podatnik - opieka przez cały rok</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_135']"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">136. Małżonek - opieka przez cały rok</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_136']"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">139. Kwota ulgi - podatnik</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_139']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">140. Kwota ulgi - małżonek</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_140']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          </table>
        </xsl:for-each>
        <xsl:for-each select="*[local-name()='Zalaczniki']/*[local-name()='Zalacznik_PIT_B']">
          <xsl:variable name="poz" select="*[local-name()='PozycjeSzczegolowe']"/>
          <h2 class="tytul-sekcja-blok">ZAŁĄCZNIK PIT/B(13) NR <xsl:value-of select="position()"/> INFORMACJA O WYSOKOŚCI DOCHODU (STRATY) Z POZAROLNICZEJ DZIAŁALNOŚCI GOSPODARCZEJ</h2>
          <h2 class="tytul-sekcja-blok">A. DANE IDENTYFIKACYJNE PODATNIKA</h2>
          <table class="normalna">
            <tr><td class="niewypelnianeopisy">4. Nazwisko</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_4']"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">5. Pierwsze imię</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_5']"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">6. Data urodzenia</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_6']"/></xsl:call-template></td></tr>
          </table>
          <h2 class="tytul-sekcja-blok">B. DZIAŁALNOŚĆ PROWADZONA SAMODZIELNIE</h2>
          <h3 class="tytul-sekcja-blok">B.1. DZIAŁALNOŚĆ</h3>
          <table class="normalna">
            <tr><td class="niewypelnianeopisy">7. Rodzaj działalności</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_7']"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">8. REGON</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_8']"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">9. Miejsce prowadzenia działalności</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_9']"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">10. Przychód</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_10']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">11. Koszty uzyskania przychodu</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_11']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">12. Dochód / strata (b - c)</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_12']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          </table>
          <h3 class="tytul-sekcja-blok">B.2. DZIAŁALNOŚĆ</h3>
          <table class="normalna">
            <tr><td class="niewypelnianeopisy">13. Rodzaj działalności</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_13']"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">14. REGON</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_14']"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">15. Miejsce prowadzenia działalności</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_15']"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">16. Przychód</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_16']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">17. Koszty uzyskania przychodu</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_17']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">18. Dochód / strata (b - c)</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_18']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          </table>
          <h2 class="tytul-sekcja-blok">C. DZIAŁALNOŚĆ PROWADZONA W FORMIE SPÓŁKI</h2>
          <h3 class="tytul-sekcja-blok">C.1. SPÓŁKA</h3>
          <table class="normalna">
            <tr><td class="niewypelnianeopisy">19. Nazwa spółki</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_19']"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">20. Procent udziału w przychodach spółki</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_20']"/><xsl:with-param name="rodzaj" select="'procent'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">21. NIP spółki</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_21']"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">22. REGON spółki</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_22']"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">23. Miejsce prowadzenia działalności</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_23']"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">24. Przychód spółki</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_24']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">25. Przychód podatnika</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_25']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">26. Koszty spółki</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_26']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">27. Koszty podatnika</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_27']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">28. Dochód / strata spółki</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_28']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">29. Dochód / strata podatnika</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_29']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          </table>
          <h3 class="tytul-sekcja-blok">C.2. SPÓŁKA</h3>
          <table class="normalna">
            <tr><td class="niewypelnianeopisy">30. Nazwa spółki</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_30']"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">31. Procent udziału w przychodach spółki</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_31']"/><xsl:with-param name="rodzaj" select="'procent'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">32. NIP spółki</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_32']"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">33. REGON spółki</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_33']"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">34. Miejsce prowadzenia działalności</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_34']"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">35. Przychód spółki</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_35']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">36. Przychód podatnika</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_36']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">37. Koszty spółki</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_37']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">38. Koszty podatnika</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_38']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">39. Dochód / strata spółki</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_39']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">40. Dochód / strata podatnika</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_40']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          </table>
          <h3 class="tytul-sekcja-blok">C.3. SPÓŁKA</h3>
          <table class="normalna">
            <tr><td class="niewypelnianeopisy">41. Nazwa spółki</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_41']"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">42. Procent udziału w przychodach spółki</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_42']"/><xsl:with-param name="rodzaj" select="'procent'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">43. NIP spółki</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_43']"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">44. REGON spółki</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_44']"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">45. Miejsce prowadzenia działalności</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_45']"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">46. Przychód spółki</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_46']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">47. Przychód podatnika</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_47']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">48. Koszty spółki</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_48']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">49. Koszty podatnika</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_49']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">50. Dochód / strata spółki</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_50']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">51. Dochód / strata podatnika</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_51']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          </table>
          <h2 class="tytul-sekcja-blok">D. ŁĄCZNA KWOTA PRZYCHODÓW, KOSZTÓW, DOCHODU (STRATY)</h2>
          <table class="normalna">
            <tr><td class="niewypelnianeopisy">52. Przychód</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_52']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">53. Koszty uzyskania przychodu</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_53']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">54. Dochód</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_54']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">55. Strata</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_55']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          </table>
        </xsl:for-each>
        <xsl:for-each select="*[local-name()='Zalaczniki']/*[local-name()='Zalacznik_PIT_Z']">
          <xsl:variable name="poz" select="*[local-name()='PozycjeSzczegolowe']"/>
          <h2 class="tytul-sekcja-blok">ZAŁĄCZNIK PIT/Z(5) NR <xsl:value-of select="position()"/> INFORMACJA O WYSOKOŚCI DOCHODU (STRATY) Z POZAROLNICZEJ DZIAŁALNOŚCI GOSPODARCZEJ, PROWADZONEJ PRZEZ PODATNIKÓW KORZYSTAJĄCYCH ZE ZWOLNIENIA NA PODSTAWIE ART.44 UST.7A USTAWY</h2>
          <h2 class="tytul-sekcja-blok">A. DANE IDENTYFIKACYJNE</h2>
          <table class="normalna">
            <tr><td class="niewypelnianeopisy">3. Nazwisko</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_3']"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">4. Pierwsze imię</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_4']"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">5. Data urodzenia (dzień - miesiąc - rok)</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_5']"/></xsl:call-template></td></tr>
          </table>
          <h2 class="tytul-sekcja-blok">B. DANE DOTYCZĄCE POZAROLNICZEJ DZIAŁALNOŚCI GOSPODARCZEJ</h2>
          <h3 class="tytul-sekcja-blok">B.1. ŁĄCZNY PRZYCHÓD, KOSZTY, DOCHÓD LUB STRATA PODATNIKA Z DZIAŁALNOŚCI GOSPODARCZEJ, W TYM OBJĘTEJ ZWOLNIENIEM</h3>
          <table class="normalna">
            <tr><td class="niewypelnianeopisy">6. Przychody</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_6']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">7. Koszty uzyskania przychodów</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_7']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">8. Dochód</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_8']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">9. Strata</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_9']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          </table>
          <h3 class="tytul-sekcja-blok">B.2. PRZYCHÓD, KOSZTY, DOCHÓD LUB STRATA Z DZIAŁALNOŚCI NIEOBJĘTEJ ZWOLNIENIEM</h3>
          <table class="normalna">
            <tr><td class="niewypelnianeopisy">10. Przychody</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_10']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">11. Koszty uzyskania przychodów</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_11']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">12. Dochód</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_12']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">13. Strata</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_13']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          </table>
          <h3 class="tytul-sekcja-blok">B.3. PRZYCHÓD, KOSZTY, DOCHÓD LUB STRATA Z DZIAŁALNOŚCI OBJĘTEJ ZWOLNIENIEM</h3>
          <table class="normalna">
            <tr><td class="niewypelnianeopisy">14. Przychody</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_14']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">15. Koszty uzyskania przychodów</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_15']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">16. Dochód</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_16']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">17. Strata</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_17']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          </table>
          <h3 class="tytul-sekcja-blok">B.4. ŁĄCZNY PRZYCHÓD, KOSZTY, DOCHÓD LUB STRATA Z WYODRĘBNIENIEM DOCHODU OBJĘTEGO ZWOLNIENIEM</h3>
          <table class="normalna">
            <tr><td class="niewypelnianeopisy">18. Przychody</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_18']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">19. Koszty uzyskania przychodów</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_19']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">20. Dochód</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_20']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">21. Strata</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_21']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">22. Dochód objęty zwolnieniem</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_22']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          </table>
          <h2 class="tytul-sekcja-blok">C. DOLICZENIE DOCHODU NA PODSTAWIE ART. 44 UST. 7F USTAWY</h2>
          <h3 class="tytul-sekcja-blok">C.1. PRZYCHÓD, KOSZTY, DOCHÓD LUB STRATA Z DZIAŁALNOŚCI GOSPODARCZEJ</h3>
          <table class="normalna">
            <tr><td class="niewypelnianeopisy">23. Przychody</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_23']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">24. Koszty uzyskania przychodów</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_24']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">25. Dochód</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_25']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">26. Strata</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_26']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          </table>
          <h3 class="tytul-sekcja-blok">C.2. DOLICZENIE</h3>
          <table class="normalna">
            <tr><td class="niewypelnianeopisy">27. Rok, w którym podatnik korzystał ze zwolnienia</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_27']"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">28. 20% dochodu wykazanego w zeznaniu za rok zwolnienia</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_28']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">29. Strata po doliczeniu</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_29']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">30. Dochód doliczany</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_30']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">31. Dochód po doliczeniu</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_31']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          </table>
          <h3 class="tytul-sekcja-blok">C.3. KWOTY DO PRZENIESIENIA DO ZEZNANIA</h3>
          <table class="normalna">
            <tr><td class="niewypelnianeopisy">32. Przychody</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_32']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">33. Koszty uzyskania przychodów</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_33']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">34. Dochód</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_34']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">35. Strata</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_35']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          </table>
        </xsl:for-each>
        <xsl:for-each select="*[local-name()='Zalaczniki']/*[local-name()='Zalacznik_PIT_ZG']">
          <xsl:variable name="poz" select="*[local-name()='PozycjeSzczegolowe']"/>
          <h2 class="tytul-sekcja-blok">ZAŁĄCZNIK PIT/ZG(5) NR <xsl:value-of select="position()"/> INFORMACJA O WYSOKOŚCI DOCHODÓW Z ZAGRANICY I ZAPŁACONYM PODATKU</h2>
          <h2 class="tytul-sekcja-blok">A. DANE IDENTYFIKACYJNE PODATNIKA</h2>
          <table class="normalna">
            <tr><td class="niewypelnianeopisy">3. Nazwisko</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_3']"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">4. Pierwsze imię</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_4']"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">5. Data urodzenia</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_5']"/></xsl:call-template></td></tr>
          </table>
          <h2 class="tytul-sekcja-blok">B. PAŃSTWO UZYSKANIA DOCHODU</h2>
          <table class="normalna">
            <tr><td class="niewypelnianeopisy">6. Nazwa państwa</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_6']"/></xsl:call-template></td></tr>
          </table>
          <h2 class="tytul-sekcja-blok">C. DOCHODY Z ZAGRANICY I PODATEK ZAPŁACONY ZA GRANICĄ</h2>
          <h3 class="tytul-sekcja-blok">C.1. DOCHODY PODLEGAJĄCE OPODATKOWANIU WEDŁUG SKALI (PIT-36)</h3>
          <table class="normalna">
            <tr><td class="niewypelnianeopisy">8.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_8']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">9.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_9']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">10.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_10']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">11.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_11']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">12.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_12']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">13.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_13']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">14.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_14']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">15.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_15']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">16.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_16']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">17.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_17']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">18.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_18']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">19.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_19']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">20.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_20']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">21.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_21']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">22.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_22']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">23.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_23']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">24.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_24']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">25.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_25']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">26.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_26']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">27.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_27']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">28.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_28']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          </table>
          <h3 class="tytul-sekcja-blok">C.2. DOCHODY OPODATKOWANE WEDŁUG ART. 30c UST. 4 I 5 USTAWY (PIT-36L)</h3>
          <table class="normalna">
            <tr><td class="niewypelnianeopisy">29. Dochód</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_29']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">30. Podatek zapłacony za granicą</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_30']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          </table>
          <h3 class="tytul-sekcja-blok">C.3. DOCHODY OPODATKOWANE WEDŁUG ART. 30b UST. 5a I 5b USTAWY (PIT-38)</h3>
          <table class="normalna">
            <tr><td class="niewypelnianeopisy">31. Dochód</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_31']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">32. Podatek zapłacony za granicą</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_32']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          </table>
          <h3 class="tytul-sekcja-blok">C.4. DOCHODY OPODATKOWANE WEDŁUG ART. 30e UST. 8 I 9 USTAWY (PIT-39)</h3>
          <table class="normalna">
            <tr><td class="niewypelnianeopisy">33. Dochód</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_33']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
            <tr><td class="niewypelnianeopisy">34. Podatek zapłacony za granicą</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="$poz/*[local-name()='P_34']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          </table>
        </xsl:for-each>
      </body>
    </html>
  </xsl:template>
</xsl:stylesheet>
