<?xml version="1.0" encoding="UTF-8"?>
<!-- Our visualisation of the PIT-39(6) declaration (reconstructed schema), built on the
     shared templates; parts and boxes follow the paper form. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform" xmlns:xs="http://www.w3.org/2001/XMLSchema"
    xmlns:tns="http://crd.gov.pl/wzor/2014/12/01/PIT39/" exclude-result-prefixes="tns xs">
  <xsl:import href="WspolneSzablonyWizualizacji_v2-0E.xsl"/>
  <xsl:output method="html" encoding="UTF-8" indent="yes"/>
  <xsl:template match="tns:Deklaracja">
    <html>
      <head>
        <title>PIT-39(6)</title>
        <xsl:call-template name="StyleWspolne"/>
      </head>
      <body>
        <h1 class="nazwa">PIT-39 ZEZNANIE O WYSOKOŚCI OSIĄGNIĘTEGO DOCHODU (PONIESIONEJ STRATY) W ROKU PODATKOWYM
          <xsl:value-of select="tns:Naglowek/tns:Rok"/></h1>
        <xsl:call-template name="MiejsceICel"><xsl:with-param name="sekcja" select="'A.'"/><xsl:with-param name="tytul" select="'MIEJSCE I CEL SKŁADANIA ZEZNANIA'"/></xsl:call-template>
        <xsl:call-template name="DaneOsobDeklaracji"><xsl:with-param name="podatnik" select="'B. DANE IDENTYFIKACYJNE I AKTUALNY ADRES ZAMIESZKANIA'"/><xsl:with-param name="malzonek" select="''"/></xsl:call-template>
        <h2 class="tytul-sekcja-blok">C. DOCHÓD / STRATA Z ODPŁATNEGO ZBYCIA NIERUCHOMOŚCI I PRAW MAJĄTKOWYCH</h2>
        <table class="normalna">
          <tr><td class="niewypelnianeopisy">20. Przychód</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_20']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">21. Koszty uzyskania przychodu</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_21']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">22. Suma odpisów amortyzacyjnych</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_22']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">23. Dochód (poz. 20 - poz. 21 + poz. 22)</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_23']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">24. Strata (poz. 21 - poz. 20)</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_24']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">25. Dochód zwolniony (art. 21 ust. 1 pkt 131 ustawy)</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_25']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
        </table>
        <h2 class="tytul-sekcja-blok">D. OBLICZENIE ZOBOWIĄZANIA PODATKOWEGO</h2>
        <table class="normalna">
          <tr><td class="niewypelnianeopisy">26. Podstawa obliczenia podatku (po zaokrągleniu do pełnych złotych)</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_26']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">27. Podatek od dochodu, o którym mowa w art. 30e ustawy (19%)</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_27']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">28. Podatek zapłacony za granicą</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_28']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">29. Podatek należny (po zaokrągleniu do pełnych złotych)</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_29']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
        </table>
        <h2 class="tytul-sekcja-blok">E. ZRYCZAŁTOWANY PODATEK DOCHODOWY</h2>
        <table class="normalna">
          <tr><td class="niewypelnianeopisy">30. Zryczałtowany podatek niepobrany przez płatnika</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_30']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">31. Zryczałtowany podatek od przychodów uzyskanych za granicą</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_31']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">32. Podatek zapłacony za granicą, o którym mowa w art. 30a ust. 9 ustawy</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_32']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">33. Podatek zapłacony za granicą, o którym mowa w art. 30a ust. 10 ustawy</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_33']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">34. Różnica między zryczałtowanym podatkiem a podatkiem zapłaconym za granicą</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_34']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">35. Różnica między podatkiem zapłaconym za granicą a zryczałtowanym podatkiem</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_35']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">36. Kwota do zapłaty</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_36']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">37. Nadpłata</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_37']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
        </table>
        <h2 class="tytul-sekcja-blok">F. ZRYCZAŁTOWANY PODATEK DOCHODOWY, O KTÓRYM MOWA W ART. 44 UST. 1b USTAWY</h2>
        <table class="normalna">
          <tr><td class="niewypelnianeopisy">38. Styczeń</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_38']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">39. Luty</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_39']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">40. Marzec</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_40']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">41. Kwiecień</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_41']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">42. Maj</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_42']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">43. Czerwiec</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_43']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">44. Lipiec</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_44']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">45. Sierpień</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_45']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">46. Wrzesień</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_46']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">47. Październik</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_47']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">48. Listopad</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_48']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">49. Grudzień</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_49']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
        </table>
        <h2 class="tytul-sekcja-blok">G. DOCHÓD, O KTÓRYM MOWA W ART. 45 UST. 3c USTAWY</h2>
        <table class="normalna">
          <tr><td class="niewypelnianeopisy">50. Kwota dochodu</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_50']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
        </table>
        <h2 class="tytul-sekcja-blok">H. WNIOSEK O PRZEKAZANIE 1% PODATKU NALEŻNEGO NA RZECZ ORGANIZACJI POŻYTKU PUBLICZNEGO (OPP)</h2>
        <table class="normalna">
          <tr><td class="niewypelnianeopisy">51. Numer Krajowego Rejestru Sądowego</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_51']"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">52. Wnioskowana kwota</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_52']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">53. Cel szczegółowy 1%</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_53']"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">54. Wyrażam zgodę na przekazanie OPP mojego imienia, nazwiska i adresu</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_54']"/></xsl:call-template></td></tr>
        </table>
        <h2 class="tytul-sekcja-blok">I. INFORMACJE UZUPEŁNIAJĄCE</h2>
        <table class="normalna">
          <tr><td class="niewypelnianeopisy">55. Informacje uzupełniające (adres, telefon, faks, e-mail)</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_55']"/></xsl:call-template></td></tr>
        </table>
        <h2 class="tytul-sekcja-blok">J. INFORMACJA O ZAŁĄCZNIKACH</h2>
        <table class="normalna">
          <tr><td class="niewypelnianeopisy">56. Liczba informacji PIT/ZG</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_56']"/></xsl:call-template></td></tr>
        </table>
        <h2 class="tytul-sekcja-blok">K. PODPIS PODATNIKA / PEŁNOMOCNIKA</h2>
        <table class="normalna">
          <tr><td class="niewypelnianeopisy">57. Podpis podatnika</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_57']"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">58. Podpis pełnomocnika</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_58']"/></xsl:call-template></td></tr>
        </table>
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
