/*
 * Checks that preferences go through the installed factory to a registry store on disk, and what
 * happens when no factory is set. The factory and the default store are shared by the whole
 * process, so a test that installs a factory first points the config directory at a temporary one
 * and resets the store, then undoes both at the end.
 */
#include "QMPreference.h"

#include "QMException.h"
#include "QMRegistryStore.h"
#include "QMTestSupport.h"
#include "QPPreferencesFactory.h"

#include <gtest/gtest.h>

TEST(QMPreference, WithoutAFactoryItSaysSo) { EXPECT_THROW(QMPreference(), QMException); }

TEST(QMPreference, FindAnswersNothingWithoutAFactoryAndTheStoreWithOne) {
    EXPECT_FALSE(QMPreference::Find().has_value());
    qmtest::TempDir dir;
    qmtest::ScopedEnv config("XDG_CONFIG_HOME", dir.Path().string());
    QMRegistryStore::ResetDefault();
    QMPreferencesFactory::SetInstance(new QPPreferencesFactory);
    const std::optional<QMPreference> settings = QMPreference::Find();
    ASSERT_TRUE(settings.has_value());
    settings->SetInt("Handedness", 1);
    // Differs from the stored 1, so a read that leaves the variable untouched is noticed.
    int32_t handedness = 2;
    QMPreference().GetInt("Handedness", handedness);
    EXPECT_EQ(handedness, 1);
    QMPreferencesFactory::DestroyInstance();
    QMRegistryStore::ResetDefault();
}

TEST(QMPreference, TheProgramsFactoryWritesTheUsersStoreUnderTheRoot) {
    qmtest::TempDir dir;
    qmtest::ScopedEnv config("XDG_CONFIG_HOME", dir.Path().string());
    QMRegistryStore::ResetDefault();
    QMPreferencesFactory::SetInstance(new QPPreferencesFactory);
    QMPreference().SetInt("Handedness", 1);
    int32_t handedness = 2;
    QMPreference().GetInt("Handedness", handedness);
    EXPECT_EQ(handedness, 1);
    EXPECT_EQ(QMPreferencesFactory::Instance()->GetRootKeyPath(), "SOFTWARE\\Quillmate\\Quillmate\\9.0");
    // Opens the file through a second store, which proves the value reached the disk.
    EXPECT_EQ(QMRegistryStore(dir.Path() / "Quillmate" / "registry.conf")
                  .GetValue("SOFTWARE\\Quillmate\\Quillmate\\9.0", "Handedness"),
              QMRegistryValue::Integer(1));
    QMPreferencesFactory::DestroyInstance();
    QMRegistryStore::ResetDefault();
}
